// A SoundFont read through FluidSynth's file callbacks with only some of its bank 0 presets.
// FluidSynth keeps every zone of every preset and instrument in memory (2 KiB a zone, over 4 MiB
// for a General MIDI font), while our pieces choose a dozen instruments: the view hands it a
// preset table with those alone. Sample headers and data stay as they are, so every kept preset
// sounds exactly as it does in the whole font.
#pragma once

#include <fluidsynth.h>

#include <bitset>
#include <cstdint>
#include <string>
#include <vector>

using TProgramSet = std::bitset<128>;

// The view of a SoundFont file: `Head` (the RIFF header with the view's size), then the file's
// bytes [12, KeptEnd) as they are (its INFO and sdta lists), then `Presets` (a new pdta list).
struct TSoundFontSubset {
    std::vector<std::uint8_t> Head;
    std::uint64_t KeptEnd = 0;
    std::vector<std::uint8_t> Presets;
    bool Empty() const { return Head.empty(); }
    std::uint64_t Size() const { return Head.size() + (KeptEnd - 12) + Presets.size(); }
};

// The view of `path` keeping the bank 0 presets whose programs are in `keep`. Empty when the file
// is not a SoundFont laid out as we expect: FluidSynth then reads the file itself and reports
// what is wrong with it.
TSoundFontSubset MakeSoundFontSubset(const std::string& path, const TProgramSet& keep);

// The name under which a loader made by NewSubsetLoader gives the view of `soundFont`.
std::string SubsetName(const std::string& soundFont);
// FluidSynth's own loader reading through our callbacks: a name made by SubsetName gives the
// view keeping `keep`, any other name the plain file.
fluid_sfloader_t* NewSubsetLoader(fluid_settings_t* settings, const TProgramSet& keep);

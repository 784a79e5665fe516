// Reads what the media player needs to know of a Standard MIDI File before playing it: whether it
// is whole, its last tick, the tempo map that turns ticks into milliseconds, and the channels it
// plays notes on and the instruments it chooses.
#pragma once

#include <bitset>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class TMidiFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most a piece may take: far beyond any tune, and a bound on what is read.
inline constexpr std::uint64_t kMaxMidiFileBytes = 64u << 20;

// The bytes of a Standard MIDI File up to the end of its last track, all a player needs: what
// follows is not read, nor is a file whose chunks say it is longer than it is. Throws
// TMidiFormatError when the file cannot be read, its header or a track runs past its end, or its
// tracks take more than kMaxMidiFileBytes.
std::vector<std::uint8_t> ReadMidiFile(const std::string& fileName);

class TMidiTiming {
public:
    // Throws TMidiFormatError when the data is cut short or not a MIDI file.
    static TMidiTiming Read(std::span<const std::uint8_t> data);

    // The tick of the last track's end.
    std::int64_t TotalTicks() const { return totalTicks; }
    // Milliseconds from the start to `tick`, rounded down, exactly; a time beyond 64 bits is
    // clamped to the largest.
    std::int64_t Milliseconds(std::int64_t tick) const;
    // Bit c set: the piece has a note-on on channel c (0-15).
    std::uint16_t NoteChannels() const { return noteChannels; }
    // Whether every instrument the piece can sound with is a melodic program of bank 0 in `kept`:
    // it selects no other bank, plays no note on the drum channel (the tenth) and sends no system
    // exclusive message, and `kept` holds program 0 too (a channel's instrument before any change).
    bool ChoosesOnly(const std::bitset<128>& kept) const;

private:
    struct TempoChange {
        std::int64_t Tick;
        std::int64_t MicrosPerQuarter;
    };
    std::int64_t totalTicks = 0;
    std::int32_t ticksPerQuarter = 480;
    std::int64_t smpteTicksPerSecond = 0;  // > 0 for a time-code division
    std::uint16_t noteChannels = 0;
    std::bitset<128> programs;  // every program change's
    bool otherChoices = false;
    std::vector<TempoChange> tempos;
};

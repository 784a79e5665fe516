// The SoundFont seen with only some of its presets: FluidSynth finds those presets, as they are in
// the whole font, and a file we cannot read as a SoundFont is left for FluidSynth to judge.
#include <gtest/gtest.h>

#include <fluidsynth.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/sound/MediaPlayer.h"
#include "platform/sound/SoundFontSubset.h"
#include "tests/platform/sound/SoundFixture.h"

using namespace soundtest;

namespace {

using Preset = std::pair<int, int>;  // bank, program

// A bare FluidSynth instance used as the yardstick: with a null `keep` it has only its own loader,
// otherwise the subset loader as well. Comparing what Load returns from the two kinds shows what
// the subset changes.
struct Synth {
    fluid_settings_t* Settings = new_fluid_settings();
    fluid_synth_t* Handle = nullptr;
    explicit Synth(const TProgramSet* keep)
    {
        // Has to be set before the synthesiser is created. Samples are then read only when a
        // preset is chosen, so listing the presets of a large font stays cheap.
        fluid_settings_setint(Settings, "synth.dynamic-sample-loading", 1);
        Handle = new_fluid_synth(Settings);
        // The synthesiser takes ownership of the loader and asks it before its own.
        if (keep) fluid_synth_add_sfloader(Handle, NewSubsetLoader(Settings, *keep));
    }
    ~Synth()
    {
        // The synthesiser uses the settings, so it goes first.
        delete_fluid_synth(Handle);
        delete_fluid_settings(Settings);
    }
    // The presets of `name` with their names, or nothing when FluidSynth cannot load it.
    std::set<std::pair<Preset, std::string>> Load(const std::string& name)
    {
        std::set<std::pair<Preset, std::string>> presets;
        const int id = fluid_synth_sfload(Handle, name.c_str(), 0);
        if (id == FLUID_FAILED) return presets;
        fluid_sfont_t* font = fluid_synth_get_sfont_by_id(Handle, id);
        fluid_sfont_iteration_start(font);
        while (fluid_preset_t* p = fluid_sfont_iteration_next(font))
            presets.insert({{fluid_preset_get_banknum(p), fluid_preset_get_num(p)}, fluid_preset_get_name(p)});
        return presets;
    }
};

std::vector<std::uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SoundFontSubset, FluidSynthFindsTheKeptPresetsAsTheyAreInTheWholeFont)
{
    fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
    const std::string font = TMediaPlayer::DefaultSoundFont;
    // The temporary Synth is gone after this line; the set stays valid because it holds copies of
    // the names and numbers.
    const auto whole = Synth(nullptr).Load(font);
    ASSERT_GT(whole.size(), 128u) << "a General MIDI font";
    const TProgramSet keep = TProgramSet().set(0).set(48).set(107);
    const auto kept = Synth(&keep).Load(SubsetName(font));
    std::set<std::pair<Preset, std::string>> expected;
    // Only bank 0 is kept: a variation of program 48 in another bank is left out. Testing the bank
    // first also keeps other banks from indexing the set.
    for (const auto& p : whole)
        if (p.first.first == 0 && keep[p.first.second]) expected.insert(p);
    // Equality alone would also pass if the font lacked one of the three programs.
    EXPECT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept, expected);
    // The same loader still reads a plain name as the whole file.
    EXPECT_EQ(Synth(&keep).Load(font), whole);
}

TEST(SoundFontSubset, AFileThatIsNoWholeSoundFontFailsAsFluidSynthsOwnLoadFails)
{
    fluid_set_log_function(FLUID_ERR, nullptr, nullptr);
    TempFolder temp;
    const std::vector<std::uint8_t> font = ReadAll(TMediaPlayer::DefaultSoundFont);
    // Also keeps the sizes below from going under zero.
    ASSERT_GT(font.size(), 100000u);
    const TProgramSet keep = TProgramSet().set(0);
    struct Case {
        const char* What;
        std::size_t Size;
    } cases[] = {{"its first bytes", 100},
                 {"cut in its samples", font.size() / 2},
                 {"cut in its preset table", font.size() - 1000},
                 {"its last byte missing", font.size() - 1}};
    // No outcome is written down for the cuts: FluidSynth's plain load of the same file decides,
    // and the subset loader must agree with it.
    for (const Case& c : cases) {
        const std::string path = temp.File("cut.sf2");
        WriteFile(path, std::vector<std::uint8_t>(font.begin(), font.begin() + static_cast<long>(c.Size)));
        const bool plainLoads = !Synth(nullptr).Load(path).empty();
        EXPECT_EQ(!Synth(&keep).Load(SubsetName(path)).empty(), plainLoads) << c.What;
        // A subset may be empty for a file that FluidSynth accepts, but must never hold anything
        // for one it refuses.
        EXPECT_TRUE(MakeSoundFontSubset(path, keep).Empty() || plainLoads) << c.What;
    }
    EXPECT_TRUE(Synth(&keep).Load(SubsetName(temp.File("none.sf2"))).empty());
}

}  // namespace

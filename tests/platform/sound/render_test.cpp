// Our four pieces rendered through the game's own path (player, synthesiser, audio device) sound
// the same with the lighter synthesiser settings the game plays with as with FluidSynth's own:
// every sample within -80 dB of full scale.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sound/AudioDevice.h"
#include "platform/sound/MediaPlayer.h"
#include "tests/platform/sound/SoundFixture.h"

using namespace soundtest;

namespace {

struct TRender {
    std::vector<std::int16_t> Samples;  // interleaved stereo
    int EndFrame = 0;                   // where the player stood at the piece's end
};

// The piece at `path` from its start to its end and three seconds of ringing, pulled block by
// block as the audio thread pulls it, on `media` (which may have played another piece before).
TRender RenderOn(TMediaPlayer& media, const std::string& path)
{
    TAudioDevice& device = TAudioDevice::Instance();
    device.SetOffline(true);
    media.FileName = path;
    media.Open();
    media.Play();
    TRender out;
    std::vector<std::int16_t> block(TAudioDevice::Frames * TAudioDevice::Channels);
    const int tailBlocks = 3 * TAudioDevice::Rate / TAudioDevice::Frames;
    int after = -1;
    for (int frames = 0; after < tailBlocks; frames += TAudioDevice::Frames) {
        device.Pull(block.data(), TAudioDevice::Frames);
        out.Samples.insert(out.Samples.end(), block.begin(), block.end());
        if (after >= 0) {
            ++after;
        } else if (media.Start() + media.Length() == media.Position()) {
            out.EndFrame = frames;
            after = 0;
        }
        if (frames > 10 * 60 * TAudioDevice::Rate) break;  // no piece of ours is that long
    }
    media.Close();
    device.SetOffline(false);
    return out;
}

TRender Render(const std::string& piece, bool fullSynth)
{
    // The game's own synthesiser is the one read ahead at its start.
    if (!fullSynth) TMediaPlayer::PreloadSoundFont();
    TMediaPlayer media;
    media.FullSynth = fullSynth;
    return RenderOn(media, std::string(VELMAR_RESOURCES) + "/" + piece);
}

// Every sample of `game` within -80 dB of full scale of `full`; prints the figures under `name`.
void ExpectSameSound(const TRender& full, const TRender& game, const std::string& name)
{
    ASSERT_GT(full.EndFrame, 0) << "the piece never reached its end";
    EXPECT_EQ(game.EndFrame, full.EndFrame);
    ASSERT_EQ(game.Samples.size(), full.Samples.size());
    // -80 dB of full scale: 32768 x 10^-4.
    const int allowed = static_cast<int>(32768 * std::pow(10.0, -80.0 / 20));
    int worst = 0, loudest = 0;
    std::size_t at = 0;
    for (std::size_t i = 0; i < full.Samples.size(); ++i) {
        loudest = std::max(loudest, std::abs(int(full.Samples[i])));
        const int d = std::abs(int(game.Samples[i]) - int(full.Samples[i]));
        if (d > worst) {
            worst = d;
            at = i;
        }
    }
    EXPECT_GT(loudest, 3000) << "the piece is hardly heard: nothing was compared";
    EXPECT_LE(worst, allowed) << "at frame " << at / 2 << " of " << full.Samples.size() / 2 << " ("
                              << double(at / 2) / TAudioDevice::Rate << " s)";
    std::printf("%s: %zu frames, loudest %d, worst difference %d (allowed %d)\n", name.c_str(), full.Samples.size() / 2,
                loudest, worst, allowed);
}

// The one-track piece `track` (480 ticks a beat), rendered on a player that opened and closed
// ferral.mid before, sounds the same on both synthesisers. Ferral is left unplayed: once rendered,
// the two synthesisers' chorus modulation would stand apart (the lighter one rests when its
// reverb has died away).
void ExpectSameSoundAfterFerral(const std::vector<std::uint8_t>& track, const std::string& name)
{
    TempFolder temp;
    std::vector<std::uint8_t> file = {
        'M', 'T',  'h',  'd', 0,   0,   0,   6, 0, 0, 0,
        1,   0x01, 0xE0, 'M', 'T', 'r', 'k', 0, 0, 0, static_cast<std::uint8_t>(track.size())};
    file.insert(file.end(), track.begin(), track.end());
    WriteFile(temp.File(name), file);
    const auto afterFerral = [&](bool fullSynth) {
        if (!fullSynth) TMediaPlayer::PreloadSoundFont();
        TMediaPlayer media;
        media.FullSynth = fullSynth;
        media.FileName = std::string(VELMAR_RESOURCES) + "/ferral.mid";
        media.Open();
        media.Close();
        return RenderOn(media, temp.File(name));
    };
    ExpectSameSound(afterFerral(true), afterFerral(false), name + " after ferral.mid");
}

class RenderTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { EnsureApp(); }
};

TEST_P(RenderTest, TheGamesSynthesiserSoundsAsFluidSynthsOwnSettingsWithinMinus80dB)
{
    ExpectSameSound(Render(GetParam(), true), Render(GetParam(), false), GetParam());
}

// The lighter synthesiser gives instruments only to the channels a piece plays notes on, and
// none while it is closed: a piece that relies on the instrument a reset chooses, opened after
// another piece, sounds as on FluidSynth's own. (Not the drum kit: with its samples loaded as
// they are chosen it already sounded otherwise, and none of our pieces plays it.)
TEST(RenderDefaults, AChannelWithoutAProgramChangeSoundsTheResetsInstrumentAfterAnotherPiece)
{
    EnsureApp();
    const std::vector<std::uint8_t> track = {
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,                        // 500 ms a beat
        0x00, 0xC0, 48,                                                  // strings on channel 1
        0x00, 0x90, 55,   100,  0x00, 0x91, 60,   100, 0x00, 64,   100,  // the piano on channel 2, no program change
        0x83, 0x60, 0x80, 55,   0,    0x00, 0x81, 60,  0,    0x00, 64,  0, 0x00, 0xFF, 0x2F, 0x00};
    ExpectSameSoundAfterFerral(track, "defaults.mid");
}

// The game's synthesiser holds only the instruments of our pieces: a piece that chooses others,
// opened after one of ours, gets the whole SoundFont and sounds as on FluidSynth's own.
TEST(RenderOtherPieces, APieceChoosingOtherInstrumentsSoundsAsOnTheWholeFont)
{
    EnsureApp();
    const std::vector<std::uint8_t> track = {
        0x00, 0xFF, 0x51, 0x03, 0x07, 0xA1, 0x20,  // 500 ms a beat
        0x00, 0xC0, 24,   0x00, 0xC1, 48,          // a guitar, none of ours, beside our strings
        0x00, 0x90, 55,   100,  0x00, 0x91, 60,   100,  0x83, 0x60, 0x80,
        55,   0,    0x00, 0x81, 60,   0,    0x00, 0xFF, 0x2F, 0x00};
    ExpectSameSoundAfterFerral(track, "guitar.mid");
}

// Blocks of `frames` pulled from the device as the audio thread would.
std::vector<std::int16_t> Pull(int blocks)
{
    std::vector<std::int16_t> out(static_cast<std::size_t>(blocks) * TAudioDevice::Frames * TAudioDevice::Channels);
    for (int b = 0; b < blocks; ++b)
        TAudioDevice::Instance().Pull(out.data() + static_cast<std::size_t>(b) * TAudioDevice::Frames * 2,
                                      TAudioDevice::Frames);
    return out;
}

// Loudness of block `b` (root mean square).
double Rms(const std::vector<std::int16_t>& v, int b)
{
    double sum = 0;
    const std::size_t n = TAudioDevice::Frames * 2;
    for (std::size_t i = b * n; i < (b + 1) * n; ++i)
        sum += double(v[i]) * v[i];
    return std::sqrt(sum / n);
}

bool AllZero(const std::vector<std::int16_t>& v)
{
    return std::all_of(v.begin(), v.end(), [](std::int16_t s) { return s == 0; });
}

// The lighter synthesiser playing a tiny piece offline, as the audio thread would pull it.
class RenderRest : public ::testing::Test {
protected:
    void SetUp() override
    {
        EnsureApp();
        WriteFile(temp.File("tiny.mid"), TinyMidi(2));
        device.SetOffline(true);
    }
    void TearDown() override { device.SetOffline(false); }
    // Opens the piece on `media`, plays half a second, stops it and pulls until the chord and the
    // reverb have died away; returns the blocks that took, or -1 when they never did.
    int PlayedStoppedAndRungOut(TMediaPlayer& media)
    {
        media.FileName = temp.File("tiny.mid");
        media.Open();
        media.Play();
        Pull(second / 2);
        media.Stop();
        for (int b = 0; b < 8 * second; ++b)
            if (AllZero(Pull(1))) return b;
        return -1;
    }

    TempFolder temp;
    TAudioDevice& device = TAudioDevice::Instance();
    const int second = TAudioDevice::Rate / TAudioDevice::Frames + 1;
};

// Once a piece has stopped and its reverb has died away, the synthesiser renders nothing (the
// blocks are plain silence, not its dither); the next Play sounds at once and as loud as a fresh
// start, block by block, with no click where it comes in. (The effects' slow modulation stands
// where it stood at the rest, so the samples themselves differ from a fresh start's.)
TEST_F(RenderRest, NothingIsRenderedOnceTheLastNoteHasRungOutAndTheNextPlaySoundsAtOnce)
{
    TMediaPlayer fresh;
    fresh.FullSynth = true;
    fresh.FileName = temp.File("tiny.mid");
    fresh.Open();
    fresh.Play();
    const std::vector<std::int16_t> start = Pull(second);
    fresh.Close();

    TMediaPlayer media;
    // The chord rings out and the reverb dies away within a few seconds.
    ASSERT_GE(PlayedStoppedAndRungOut(media), 0) << "the synthesiser still renders after 8 s of nothing";
    EXPECT_TRUE(AllZero(Pull(second))) << "it woke again by itself";

    media.Previous();
    media.Play();
    const std::vector<std::int16_t> again = Pull(second);
    for (int b = 0; b < second; ++b) {
        SCOPED_TRACE("block " + std::to_string(b));
        ASSERT_GT(Rms(start, b), 10.0);
        EXPECT_NEAR(20 * std::log10(Rms(again, b) / Rms(start, b)), 0.0, 1.0);
    }
    const auto peak = [](const std::vector<std::int16_t>& v) {
        int p = 0;
        for (int i = 0; i < 32; ++i)
            p = std::max(p, std::abs(int(v[i])));
        return p;
    };
    EXPECT_LE(peak(again), peak(start) + 3) << "a click where the music comes in";
    media.Close();
}

// Once nothing has sounded for its rest time the output closes, and the next Play opens it again:
// the piece then renders exactly the samples it renders when played again before the rest.
TEST_F(RenderRest, APiecePlayedAfterTheOutputHasRestedRendersTheSameSamples)
{
    const auto playedAgain = [&](bool rest) {
        TMediaPlayer media;
        EXPECT_GE(PlayedStoppedAndRungOut(media), 0);
        if (rest) Pull(TAudioDevice::RestBlocks);
        Spin(20);  // the rest is asked for on the thread that opened the device
        EXPECT_EQ(device.OutputOpen(), !rest);
        media.Previous();
        media.Play();
        EXPECT_TRUE(device.OutputOpen());
        std::vector<std::int16_t> again = Pull(second);
        media.Close();
        return again;
    };
    const std::vector<std::int16_t> before = playedAgain(false);
    const std::vector<std::int16_t> after = playedAgain(true);
    ASSERT_EQ(after.size(), before.size());
    std::size_t differ = 0;
    int loudest = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        differ += after[i] != before[i];
        loudest = std::max(loudest, std::abs(int(before[i])));
    }
    EXPECT_EQ(differ, 0u) << "samples differ after the rest";
    EXPECT_GT(loudest, 1000);
}

INSTANTIATE_TEST_SUITE_P(OurPieces, RenderTest,
                         ::testing::Values("ferral.mid", "gokuraku.mid", "velmar.mid", "gisors.mid"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find('.'));
                         });

}  // namespace

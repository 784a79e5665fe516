// The full edition's sound effects: the committed clips, clip i on channel i, restarts, output.
#include <SDL_mixer.h>

#include <cmath>
#include <tuple>

#include "platform/sound/AudioDevice.h"
#include "platform/sound/SoundLib.h"
#include "tests/platform/sound/SoundFixture.h"
#include "tests/BytesRead.h"

using namespace soundtest;

namespace {

// Checks the sound effects at three levels: the bytes of the WAV files, the mixer channels while
// clips play, and the samples that reach the audio output. The fixture opens a TSoundLib and loads
// the clips before each of its tests, which then compare what the library reports with what
// SDL_mixer says about the same channels. The rest tests first wait until the idle output has
// closed, then check that the next Play brings it back in the same format. TAudioDevice is one
// shared instance, so opening, closing and resting affect whatever uses it.
std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads a little-endian number by starting at its highest byte: 40 1F 00 00 in hex gives 0x1F40,
// or 8000. It does no bounds check, so the caller must know that `at + bytes` lies within the
// data.
std::uint32_t Le(const std::vector<std::uint8_t>& b, std::size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

TEST(SoundClips, TheCommittedClipsAre8kHzMonoPcmOfTheirLengths)
{
    const std::pair<const char*, std::uint32_t> clips[] = {
        {"selectil.wav", 684}, {"enlever.wav", 2961}, {"impossib.wav", 543}};
    for (const auto& [name, samples] : clips) {
        SCOPED_TRACE(name);
        const auto wav = ReadFile(std::string(VELMAR_RESOURCES) + "/" + name);
        // An ASSERT, because the reads below index fixed header offsets. 684 samples make 44 +
        // 1368 = 1412 bytes.
        ASSERT_EQ(wav.size(), 44u + 2 * samples);
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(Le(wav, 20, 2), 1u);     // PCM
        EXPECT_EQ(Le(wav, 22, 2), 1u);     // one channel
        EXPECT_EQ(Le(wav, 24, 4), 8000u);  // samples a second
        EXPECT_EQ(Le(wav, 34, 2), 16u);    // bits a sample
        EXPECT_EQ(Le(wav, 40, 4), 2 * samples);
        // Not silent, and the last sample comes back to rest so the clip ends without a click.
        int loudest = 0;
        // The cast to 16 bits restores the sign, so 0xFFFF counts as -1 and not 65535. Widening to
        // int before abs keeps -32768 representable.
        for (std::size_t i = 44; i + 1 < wav.size(); i += 2)
            loudest = std::max(loudest, std::abs(int(static_cast<std::int16_t>(Le(wav, i, 2)))));
        EXPECT_GT(loudest, 4000);
        EXPECT_LT(std::abs(int(static_cast<std::int16_t>(Le(wav, wav.size() - 2, 2)))), 200);
    }
}

class ClipsTest : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        sounds.Open();
        // Loading follows Open because the clips are converted to the format of the open device.
        sounds.LoadClips(VELMAR_RESOURCES);
    }
    TSoundLib sounds;
};

TEST_F(ClipsTest, ClipIPlaysOnChannelIAndDifferentClipsSoundTogether)
{
    for (int i = 0; i < TSoundLib::ClipCount; ++i) {
        SCOPED_TRACE(i);
        // Silences all channels, or a clip still sounding from the previous round would count as
        // playing on the wrong one.
        Mix_HaltChannel(-1);
        sounds.Play(i);
        for (int channel = 0; channel < TSoundLib::ClipCount; ++channel)
            EXPECT_EQ(Mix_Playing(channel) != 0, channel == i) << channel;
    }
    Mix_HaltChannel(-1);
    sounds.Play(sfRemove);
    sounds.Play(sfSelect);
    sounds.Play(sfRefuse);
    EXPECT_TRUE(sounds.Playing(sfRemove));
    EXPECT_TRUE(sounds.Playing(sfSelect));
    EXPECT_TRUE(sounds.Playing(sfRefuse));
    // Each channel holds its own clip: converted to the device's rate, their lengths keep their order.
    const auto bytesOn = [](int channel) { return Mix_GetChunk(channel)->alen; };
    EXPECT_GT(bytesOn(sfRemove), bytesOn(sfSelect));
    EXPECT_GT(bytesOn(sfSelect), bytesOn(sfRefuse));
    // Sample rate and sample size cancel out in the ratio, about 5.45, so the check holds for
    // whatever format the device took.
    EXPECT_NEAR(double(bytesOn(sfRemove)) / bytesOn(sfRefuse), 2961.0 / 543.0, 0.1);
}

TEST_F(ClipsTest, ReplayingAClipStartsItAgainFromItsBeginning)
{
    // The remove clip lasts 370 ms: replayed after 250 ms it still sounds at 500 ms and is over by 900.
    sounds.Play(sfRemove);
    Spin(250);
    // Makes sure the second Play interrupts a sounding clip instead of starting on an idle
    // channel.
    ASSERT_TRUE(sounds.Playing(sfRemove));
    sounds.Play(sfRemove);
    Spin(250);
    EXPECT_TRUE(sounds.Playing(sfRemove));
    EXPECT_TRUE(WaitFor([&] { return !sounds.Playing(sfRemove); }, 2000));
}

TEST_F(ClipsTest, AClipSoundsOnTheDevice)
{
    sounds.Play(sfRemove);
    ASSERT_TRUE(WaitFor([&] { return !sounds.Playing(sfRemove); }, 3000));
    Spin(100);
    sounds.Close();
    EXPECT_GT(Loudest(), 1000);
}

TEST_F(ClipsTest, ClipsAndMusicShareTheOneDevice)
{
    EXPECT_NO_THROW(sounds.Play(sfSelect));
    TSoundLib second;
    EXPECT_NO_THROW(second.Open());  // the same device, counted twice
    // Gives back the second library's count alone; the first must still be open and able to play.
    second.Close();
    EXPECT_TRUE(sounds.IsOpen());
    EXPECT_NO_THROW(sounds.Play(sfSelect));
}

TEST_F(ClipsTest, ABadClipOrIndexIsAClearError)
{
    // The tag is right, but three bytes cannot fill the four-byte size that follows it.
    const std::vector<std::uint8_t> junk = {'R', 'I', 'F', 'F', 1, 2, 3};
    EXPECT_THROW(sounds.LoadClip(0, junk), ESoundError);
    EXPECT_THROW(sounds.Play(3), ESoundError);
    EXPECT_THROW(sounds.Play(-1), ESoundError);
    EXPECT_THROW(sounds.LoadClips(temp.File("nowhere")), ESoundError);
}

TEST_F(ClipsTest, AClipIsReadNoFurtherThanItsRiffChunk)
{
    // Our clips, one of them followed by 3 GB of zeros in a sparse file.
    for (const char* clip : TSoundLib::ClipFiles)
        std::filesystem::copy_file(std::string(VELMAR_RESOURCES) + "/" + clip, temp.File(clip));
    // Growing the file leaves its RIFF size field alone, so the clip still ends after 44 + 5922 =
    // 5966 bytes.
    std::filesystem::resize_file(temp.File("enlever.wav"), std::uintmax_t{3} << 30);
    const qint64 before = BytesRead();
    sounds.LoadClips(temp.path.string());
    // A negative count means that no reading is available, and the limit of 1 MiB is then not
    // checked.
    if (before >= 0) {
        EXPECT_LT(BytesRead() - before, 1 << 20);
    }
    sounds.Play(sfRemove);
    EXPECT_TRUE(sounds.Playing(sfRemove));
    // A chunk that says it is longer than any clip may be is refused.
    std::vector<std::uint8_t> vast = ReadFile(temp.File("selectil.wav"));
    // Byte 7 is the top byte of the little-endian RIFF size, so the chunk now claims at least
    // 0x7F000000 bytes, about 2.1 billion.
    vast[7] = 0x7F;
    WriteFile(temp.File("selectil.wav"), vast);
    EXPECT_THROW(sounds.LoadClips(temp.path.string()), ESoundError);
}

// A WAV of `ms` milliseconds of a loud tone, 22050 Hz mono.
std::vector<std::uint8_t> ToneWav(int ms)
{
    // Multiplying before dividing keeps part seconds: 250 ms gives 5512 samples. The 32-bit
    // product wraps above 194783 ms.
    const std::uint32_t samples = 22050u * static_cast<std::uint32_t>(ms) / 1000;
    std::vector<std::uint8_t> wav;
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            wav.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    wav.insert(wav.end(), {'R', 'I', 'F', 'F'});
    // The 36 bytes are "WAVE" (4), the whole fmt chunk (24) and the data chunk's header (8).
    put(36 + 2 * samples, 4);
    wav.insert(wav.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put(16, 4), put(1, 2), put(1, 2), put(22050, 4), put(44100, 4), put(2, 2), put(16, 2);
    wav.insert(wav.end(), {'d', 'a', 't', 'a'});
    put(2 * samples, 4);
    for (std::uint32_t i = 0; i < samples; ++i)
        put(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.0627))), 2);
    return wav;
}

class ClipsRestTest : public ClipsTest {
protected:
    static bool Resting() { return !TAudioDevice::Instance().OutputOpen(); }
    // The four seconds on top of the rest period are slack for a slow machine.
    static bool WaitForRest() { return WaitFor(Resting, TAudioDevice::RestSeconds * 1000 + 4000); }
};

TEST_F(ClipsRestTest, AClipPlayedAfterTheRestPlaysInFullOnItsOwnChannel)
{
    int rate = 0, channels = 0;
    Uint16 format = 0;
    ASSERT_NE(Mix_QuerySpec(&rate, &format, &channels), 0);
    ASSERT_TRUE(WaitForRest());
    EXPECT_EQ(AudioThreads(), 0);
    EXPECT_FALSE(sounds.Playing(sfRemove));
    QElapsedTimer clock;
    // Started before Play, so the time includes the reopening. The limit of 330 ms leaves 40 ms of
    // tolerance below the clip's 370.
    clock.start();
    sounds.Play(sfRemove);
    EXPECT_TRUE(sounds.Playing(sfRemove));
    // An argument of -1 asks for the channel count without changing it. A newly opened mixer has
    // its default count, so the reopening has to set this one again.
    EXPECT_EQ(Mix_AllocateChannels(-1), TSoundLib::ClipCount);
    int rateAgain = 0, channelsAgain = 0;
    Uint16 formatAgain = 0;
    ASSERT_NE(Mix_QuerySpec(&rateAgain, &formatAgain, &channelsAgain), 0);
    EXPECT_EQ(std::tie(rateAgain, formatAgain, channelsAgain), std::tie(rate, format, channels))
        << "the clips were converted for the format of the first open";
    // The remove clip lasts 370 ms.
    ASSERT_TRUE(WaitFor([&] { return !sounds.Playing(sfRemove); }, 2000));
    EXPECT_GE(clock.elapsed(), 330);
    Spin(100);
    EXPECT_GT(Loudest(), 1000);
}

TEST_F(ClipsRestTest, AClipKeepsTheOutputOpenWhileItPlays)
{
    const int ms = TAudioDevice::RestSeconds * 1000 + 1000;
    sounds.LoadClip(sfRemove, ToneWav(ms));
    sounds.Play(sfRemove);
    // By now the rest period has been over for 700 ms while the clip still has 300 ms to go, so an
    // open output shows that playing counts as use.
    Spin(ms - 300);
    EXPECT_TRUE(sounds.Playing(sfRemove));
    EXPECT_FALSE(Resting());
    ASSERT_TRUE(WaitFor([&] { return !sounds.Playing(sfRemove); }, 2000));
    EXPECT_TRUE(WaitForRest());
}

TEST_F(ClipsRestTest, AReopenThatFailsIsTheDevicesErrorAndTheNextClipSounds)
{
    ASSERT_TRUE(WaitForRest());
    // SDL's disk driver reads this path when it opens, so the change takes effect at the reopening
    // that Play causes.
    setenv("SDL_DISKAUDIOFILE", temp.File("no-such-folder/audio.raw").c_str(), 1);
    try {
        sounds.Play(sfSelect);
        ADD_FAILURE() << "played";
    } catch (const ESoundError& e) {
        EXPECT_STREQ(e.what(), "Failed to Create DirectSound");
        // A result of 0 from rfind with start 0 means that the text begins with this prefix.
        EXPECT_EQ(e.Detail.rfind("No audio output: ", 0), 0u) << e.Detail;
    }
    EXPECT_FALSE(sounds.Playing(sfSelect));
    // With the path restored, the same library must recover without a new Open or LoadClips.
    setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
    sounds.Play(sfSelect);
    EXPECT_TRUE(sounds.Playing(sfSelect));
}

TEST_F(ClipsRestTest, ClosingWhileTheOutputRestsFreesTheClipsAndLetsGoOfTheDevice)
{
    ASSERT_TRUE(WaitForRest());
    sounds.Close();
    EXPECT_FALSE(TAudioDevice::Instance().IsOpen());
    sounds.Open();
    EXPECT_TRUE(TAudioDevice::Instance().OutputOpen());
    EXPECT_EQ(Mix_AllocateChannels(-1), TSoundLib::ClipCount);
}

TEST(SoundDevice, NoDeviceFailsWithTheGamesText)
{
    EnsureApp();
    // Set before the first Open, so that SDL finds no driver of that name and the failure does not
    // depend on the machine's hardware.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    TSoundLib sounds;
    try {
        sounds.Open();
        ADD_FAILURE() << "opened";
    } catch (const ESoundError& e) {
        EXPECT_STREQ(e.what(), "Failed to Create DirectSound");
        EXPECT_FALSE(e.Detail.empty());
    }
    EXPECT_FALSE(sounds.IsOpen());
    EXPECT_THROW(sounds.Play(sfSelect), ESoundError);
}

}  // namespace

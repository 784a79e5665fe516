// The full edition's sound effects: the committed clips, clip i on channel i, restarts, output.
#include <SDL_mixer.h>

#include "platform/sound/SoundLib.h"
#include "tests/platform/sound/SoundFixture.h"
#include "tests/BytesRead.h"

using namespace soundtest;

namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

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
        ASSERT_EQ(wav.size(), 44u + 2 * samples);
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(Le(wav, 20, 2), 1u);     // PCM
        EXPECT_EQ(Le(wav, 22, 2), 1u);     // one channel
        EXPECT_EQ(Le(wav, 24, 4), 8000u);  // samples a second
        EXPECT_EQ(Le(wav, 34, 2), 16u);    // bits a sample
        EXPECT_EQ(Le(wav, 40, 4), 2 * samples);
        // Not silent, and the last sample comes back to rest so the clip ends without a click.
        int loudest = 0;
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
        sounds.LoadClips(VELMAR_RESOURCES);
    }
    TSoundLib sounds;
};

TEST_F(ClipsTest, ClipIPlaysOnChannelIAndDifferentClipsSoundTogether)
{
    for (int i = 0; i < TSoundLib::ClipCount; ++i) {
        SCOPED_TRACE(i);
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
    EXPECT_NEAR(double(bytesOn(sfRemove)) / bytesOn(sfRefuse), 2961.0 / 543.0, 0.1);
}

TEST_F(ClipsTest, ReplayingAClipStartsItAgainFromItsBeginning)
{
    // The remove clip lasts 370 ms: replayed after 250 ms it still sounds at 500 ms and is over by 900.
    sounds.Play(sfRemove);
    Spin(250);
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
    second.Close();
    EXPECT_TRUE(sounds.IsOpen());
    EXPECT_NO_THROW(sounds.Play(sfSelect));
}

TEST_F(ClipsTest, ABadClipOrIndexIsAClearError)
{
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
    std::filesystem::resize_file(temp.File("enlever.wav"), std::uintmax_t{3} << 30);
    const qint64 before = BytesRead();
    sounds.LoadClips(temp.path.string());
    if (before >= 0) {
        EXPECT_LT(BytesRead() - before, 1 << 20);
    }
    sounds.Play(sfRemove);
    EXPECT_TRUE(sounds.Playing(sfRemove));
    // A chunk that says it is longer than any clip may be is refused.
    std::vector<std::uint8_t> vast = ReadFile(temp.File("selectil.wav"));
    vast[7] = 0x7F;
    WriteFile(temp.File("selectil.wav"), vast);
    EXPECT_THROW(sounds.LoadClips(temp.path.string()), ESoundError);
}

TEST(SoundDevice, NoDeviceFailsWithTheGamesText)
{
    EnsureApp();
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

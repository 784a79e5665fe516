// The audio output rests while nothing sounds: closed after its rest time, open again for the
// next piece, with the piece where it would have been. Both editions: the music alone.
#include "platform/sound/AudioDevice.h"
#include "platform/sound/MediaPlayer.h"
#include "tests/platform/sound/SoundFixture.h"

using namespace soundtest;

namespace {

constexpr int RestMs = TAudioDevice::RestSeconds * 1000;

class RestTest : public AudioFixture {
protected:
    void SetUp() override
    {
        AudioFixture::SetUp();
        WriteFile(temp.File("tiny.mid"), TinyMidi(6));  // 3 s: longer than the rest time
        media.FileName = temp.File("tiny.mid");
        media.OnNotify = [this](TMediaPlayer& sender) { notes.push_back(sender.NotifyValue); };
        media.Open();
    }
    static bool Resting() { return !TAudioDevice::Instance().OutputOpen(); }
    bool WaitForRest() { return WaitFor(Resting, RestMs + 4000); }

    TMediaPlayer media;
    std::vector<TMPNotifyValues> notes;
};

TEST_F(RestTest, WithNothingSoundingTheOutputClosesAfterItsRestTimeAndNoAudioThreadIsLeft)
{
    ASSERT_TRUE(TAudioDevice::Instance().OutputOpen());
    EXPECT_TRUE(WaitFor([] { return AudioThreads() == 1; }, 1000));
    // Not at once: a player clicking along keeps it open.
    Spin(RestMs / 2);
    EXPECT_FALSE(Resting());
    ASSERT_TRUE(WaitForRest());
    EXPECT_EQ(AudioThreads(), 0);
    EXPECT_TRUE(TAudioDevice::Instance().IsOpen()) << "the piece keeps its share of the device";
    EXPECT_TRUE(media.CanPlay());
}

TEST_F(RestTest, APiecePlayedAfterTheRestSoundsKeepsTheOutputOpenAndEndsAsUsual)
{
    ASSERT_TRUE(WaitForRest());
    media.Play();
    EXPECT_FALSE(Resting());
    // The thread names itself once it runs.
    EXPECT_TRUE(WaitFor([] { return AudioThreads() == 1; }, 1000));
    // Past the rest time, the piece still playing.
    ASSERT_TRUE(WaitFor([&] { return media.Position() >= RestMs + 300; }, 6000));
    EXPECT_FALSE(Resting());
    EXPECT_GT(Loudest(), 300);
    ASSERT_TRUE(WaitFor([&] { return !notes.empty(); }, 4000));
    EXPECT_EQ(notes, std::vector{TMPNotifyValues::nvSuccessful});
    EXPECT_EQ(media.Position(), media.Start() + media.Length());
    // Its last notes ring out, then the output rests again.
    EXPECT_TRUE(WaitForRest());
}

TEST_F(RestTest, APausedPieceResumesAfterTheRestWhereItStood)
{
    media.Play();
    ASSERT_TRUE(WaitFor([&] { return media.Position() >= 600; }, 4000));
    media.Pause();
    const std::int64_t stood = media.Position();
    ASSERT_TRUE(WaitForRest());
    EXPECT_EQ(media.Position(), stood);
    media.Pause();
    EXPECT_EQ(media.Mode(), TMPModes::mpPlaying);
    EXPECT_FALSE(Resting());
    ASSERT_TRUE(WaitFor([&] { return media.Position() > stood; }, 2000));
    EXPECT_LT(media.Position(), stood + 1000) << "it went on from elsewhere";
}

TEST_F(RestTest, AReopenThatFailsFailsThePlayAndTheNextOneSounds)
{
    ASSERT_TRUE(WaitForRest());
    // The disk driver writes to this file as it opens: one it cannot create fails the open.
    setenv("SDL_DISKAUDIOFILE", temp.File("no-such-folder/audio.raw").c_str(), 1);
    media.Play();
    EXPECT_TRUE(Resting());
    EXPECT_EQ(media.Mode(), TMPModes::mpStopped);
    EXPECT_EQ(media.Position(), 0);
    EXPECT_EQ(media.OutputError().rfind("No audio output: ", 0), 0u) << media.OutputError();
    Spin(50);
    EXPECT_EQ(notes, std::vector{TMPNotifyValues::nvFailure});

    setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
    media.Play();
    EXPECT_EQ(media.Mode(), TMPModes::mpPlaying);
    EXPECT_FALSE(Resting());
    Spin(600);
    EXPECT_GT(Loudest(), 300);
}

TEST_F(RestTest, ClosingWhileTheOutputRestsLetsGoOfTheDeviceAndAnotherOpenOpensItAnew)
{
    ASSERT_TRUE(WaitForRest());
    media.Close();
    EXPECT_FALSE(TAudioDevice::Instance().IsOpen());
    EXPECT_FALSE(TAudioDevice::Instance().OutputOpen());
    EXPECT_EQ(AudioThreads(), 0);
    media.Open();
    EXPECT_TRUE(TAudioDevice::Instance().OutputOpen());
    media.Play();
    Spin(600);
    EXPECT_GT(Loudest(), 300);
}

}  // namespace

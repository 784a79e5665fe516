// The window's sound effects on the full edition's clips, each on its own mixer channel.
#include <SDL_mixer.h>

#include "platform/sound/AudioDevice.h"
#include "tests/platform/sound/MusicFixture.h"

using namespace soundtest;

namespace {

TEST_F(MusicTest, SoundsOnPlayTheirClips)
{
    Start(false, true);
    const std::pair<std::function<void()>, int> cases[] = {
        {[&] { music->SonOK(3); }, sfSelect},
        {[&] { music->SonRemove(); }, sfRemove},
        {[&] { music->SonBip(); }, sfRefuse},
    };
    for (const auto& [sound, channel] : cases) {
        SCOPED_TRACE(channel);
        Mix_HaltChannel(-1);
        sound();
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(Mix_Playing(c) != 0, c == channel) << c;
    }
    EXPECT_EQ(redrawn, std::vector<std::uint8_t>{3});
    // Switching the effects off lets a sounding clip play to its end and plays no more.
    music->SonRemove();
    music->Playsounds1Click();
    EXPECT_FALSE(music->PlaySounds);
    EXPECT_FALSE(items.Playsounds1->isChecked());
    EXPECT_TRUE(music->Audio->Playing(sfRemove));
    Mix_HaltChannel(-1);
    music->SonBip();
    EXPECT_FALSE(music->Audio->Playing(sfRefuse));
}

// A click must not end the game: a clip whose output cannot open again after its rest stays
// silent, and the next one plays once the output opens.
TEST_F(MusicTest, AClipTheOutputCannotReopenForStaysSilent)
{
    Start(false, true);
    ASSERT_TRUE(
        WaitFor([] { return !TAudioDevice::Instance().OutputOpen(); }, TAudioDevice::RestSeconds * 1000 + 4000));
    setenv("SDL_DISKAUDIOFILE", temp.File("no-such-folder/audio.raw").c_str(), 1);
    EXPECT_NO_THROW(music->SonRemove());
    EXPECT_FALSE(music->Audio->Playing(sfRemove));
    setenv("SDL_DISKAUDIOFILE", diskFile.c_str(), 1);
    music->SonRemove();
    EXPECT_TRUE(music->Audio->Playing(sfRemove));
}

TEST_F(MusicTest, FormLoadFailsWithTheGamesTextWithoutASoundDevice)
{
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    try {
        music->FormLoad();
        ADD_FAILURE() << "loaded";
    } catch (const ESoundError& e) {
        EXPECT_STREQ(e.what(), "Failed to Create DirectSound");
    }
}

}  // namespace

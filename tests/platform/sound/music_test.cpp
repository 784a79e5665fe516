// The window's music and sound logic, on tiny pieces in a program folder of the test's own.
#include <QAction>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

#include "tests/platform/sound/MusicFixture.h"

using namespace soundtest;

namespace {

// Six beats make this ferral.mid last 3000 ms where the program folder's own copy lasts 1000 ms,
// so the length alone tells which file was opened. The current folder has to be changed before
// Start, which opens the piece.
TEST_F(MusicTest, FormLoadOpensFerralFromTheFolderCurrentAtLaunch)
{
    TempFolder elsewhere;
    WriteFile(elsewhere.File("ferral.mid"), TinyMidi(6));
    QDir::setCurrent(QString::fromStdString(elsewhere.path.string()));
    Start(true);
    EXPECT_EQ(music->Media.FileName, "ferral.mid");
    EXPECT_EQ(music->Media.Length(), 3000);
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpStopped);  // "Run music automatically" is off
}

// The current folder holds no ferral.mid here, so 1000 ms can only come from the program folder's
// copy: the fallback to the case above.
TEST_F(MusicTest, LaunchedFromAnotherFolderTheProgramsFerralIsOpened)
{
    TempFolder elsewhere;
    QDir::setCurrent(QString::fromStdString(elsewhere.path.string()));
    Start(true);
    EXPECT_EQ(music->Media.Length(), 1000);
}

TEST_F(MusicTest, FormLoadFailsWhenFerralIsNowhere)
{
    std::filesystem::remove(temp.File("ferral.mid"));
    EXPECT_THROW(music->FormLoad(), EMediaError);
}

// Playing, moving the mark and writing the status text all follow from one click. Gokuraku's 1500
// ms differs from ferral's 1000 ms, which shows that the file was really opened and not just
// named.
TEST_F(MusicTest, ChoosingAPieceOpensAndPlaysItAndMovesTheMark)
{
    Start(true);
    music->GokurakuMusClick();
    EXPECT_EQ(music->Media.FileName, "gokuraku.mid");
    EXPECT_EQ(music->Media.Length(), 1500);
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpPlaying);
    EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(messages, std::vector<std::string>{"Music GOKURAKU selected."});
}

TEST_F(MusicTest, ChoosingThePiecePlayingStartsItAgain)
{
    Start(true);
    music->GisorsMusClick();
    // Waiting until past 700 ms and then asking for less than 500 ms leaves a gap that a piece
    // merely playing on could not satisfy.
    ASSERT_TRUE(WaitFor([&] { return music->Media.Position() > 700; }, 5000));
    music->GisorsMusClick();
    EXPECT_LT(music->Media.Position(), 500);
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpPlaying);
    EXPECT_EQ(messages, (std::vector<std::string>{"Music GISORS selected.", "Music GISORS selected."}));
}

// Two separate reasons keep ferral open, tried one after the other: first the option is off with
// velmar.mid present, then the option is on with the file gone. The status text is written in both
// cases, hence two identical messages.
TEST_F(MusicTest, WithMusicOffOrTheFileMissingOnlyTheStatusTextChanges)
{
    Start(false);
    music->VelmarMusClick();
    EXPECT_EQ(music->Media.Length(), 1000);  // ferral stays open
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, false}));
    // Turns music on, so that the next choice gets past the option and meets the missing file.
    music->Playmusic1Click();
    std::filesystem::remove(temp.File("velmar.mid"));
    music->VelmarMusClick();
    EXPECT_EQ(music->Media.Length(), 1000);
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(messages, (std::vector<std::string>{"Music VELMAR selected.", "Music VELMAR selected."}));
}

// Unlike a missing file, one that exists but is no MIDI file raises. By then the previous piece is
// already closed, while the mark still stands on ferral because it moves only after a successful
// open.
TEST_F(MusicTest, APieceTheSequencerCannotOpenRaisesAndWritesNoStatusText)
{
    Start(true);
    WriteFile(temp.File("velmar.mid"), {'n', 'o', 't', ' ', 'm', 'u', 's', 'i', 'c'});
    EXPECT_THROW(music->VelmarMusClick(), EMediaError);
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(music->Media.IsOpen());
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, false}));
    // The closed player is left alone by the clock and the option: no error at every tick.
    EXPECT_NO_THROW(music->LoopMusic());
    EXPECT_NO_THROW(music->Playmusic1Click());
}

TEST_F(MusicTest, PlayMusicOffThenOnResumesWhereItStopped)
{
    Start(true);
    music->GisorsMusClick();
    ASSERT_TRUE(WaitFor([&] { return music->Media.Position() > 600; }, 5000));
    // With the mark set beforehand, the cleared mark read below must be the work of the click
    // handler.
    items.Playmusic1->setChecked(true);
    music->Playmusic1Click();
    EXPECT_FALSE(music->PlayMusic);
    EXPECT_FALSE(items.Playmusic1->isChecked());
    // Taken after the stop, this is the place the piece must resume from. It is past 600 ms, so a
    // restart from the beginning would fall below it, and the 400 ms allowed above it absorbs a
    // slow machine.
    const std::int32_t held = music->Media.Position();
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpStopped);
    Spin(200);
    music->Playmusic1Click();
    EXPECT_TRUE(music->PlayMusic);
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpPlaying);
    EXPECT_GE(music->Media.Position(), held);
    EXPECT_LT(music->Media.Position(), held + 400);
}

TEST_F(MusicTest, TheClockStepRestartsAPieceAtItsEndWithoutANotification)
{
    Start(true);
    // With neither handler nor notification the piece stays at its end, so the restart below can
    // only come from LoopMusic.
    music->Media.OnNotify = nullptr;
    music->Media.SetNotify(false);
    music->Media.Play();
    ASSERT_TRUE(WaitFor([&] { return AtEnd(); }, 8000));
    music->LoopMusic();
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpPlaying);
    EXPECT_LT(music->Media.Position(), 300);
}

TEST_F(MusicTest, WithMusicOffAPieceStartedAtStartUpLoopsByItsNotificationAlone)
{
    // Set before Start, as it is this option that makes ferral play at start-up although music is
    // off.
    items.StartMusic->setChecked(true);
    Start(false);
    EXPECT_FALSE(music->PlayMusic);
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpPlaying);
    // Ferral lasts a second; the clock step does nothing while music is off.
    bool sawEnd = false;
    // The latch is needed because a piece that has just begun is also below 500 ms. Only a
    // position seen above 800 ms and later below 500 ms, still playing, proves that the piece went
    // round.
    ASSERT_TRUE(WaitFor(
        [&] {
            music->LoopMusic();
            sawEnd = sawEnd || music->Media.Position() > 800;
            return sawEnd && music->Media.Position() < 500 && music->Media.Mode() == TMPModes::mpPlaying;
        },
        8000));
    EXPECT_FALSE(items.Playmusic1->isChecked());
    // The first click sets the mark with no audible change, the second stops the music.
    music->Playmusic1Click();
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpPlaying);
    music->Playmusic1Click();
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpStopped);
}

TEST_F(MusicTest, MusicOnLoopsThroughTheClockAndTheNotification)
{
    Start(true);
    music->Media.Play();
    int restarts = 0;
    std::int32_t last = 0;
    ASSERT_TRUE(WaitFor(
        [&] {
            music->LoopMusic();
            const std::int32_t now = music->Media.Position();
            // A fall of more than 300 ms counts as a restart: from 950 to 20, 320 is less than
            // 950. A small step back, such as 950 to 900, is not counted.
            if (now + 300 < last) ++restarts;
            last = now;
            return restarts >= 2;
        },
        10000));
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpPlaying);
}

// A piece without length is at its end as soon as it starts, so a loop that restarted it on each
// notification would never come to rest.
TEST_F(MusicTest, APieceOfLengthZeroIsNotLoopedAndStartsNoNotificationStorm)
{
    WriteFile(temp.File("ferral.mid"), EmptyMidi());
    items.StartMusic->setChecked(true);
    Start(true);
    // Forty clock ticks, counting the notifications that reach the loop.
    int notifications = 0;
    // The limit of 100 notifications ends the test early if a storm does break out.
    for (int tick = 0; tick < 40 && notifications < 100; ++tick) {
        music->LoopMusic();
        // The counter passes each notification on to MediaNotify, so the real loop logic still
        // runs while it is being counted.
        music->Media.OnNotify = [&](TMediaPlayer& sender) {
            ++notifications;
            music->MediaNotify(sender);
        };
        Spin(10);
    }
    EXPECT_LE(notifications, 2);
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpStopped);
    // LoopMusic restarts a piece that stands at its end, so a piece of length zero must not be
    // reported as standing there.
    EXPECT_FALSE(AtEnd());
}

// The same call is made twice on one open player, with the option switched on in between, so the
// option alone explains the different result. Closing also drops the handler, after which no
// notification can reach the music logic.
TEST_F(MusicTest, ShutDownClosesThePlayerOnlyWithMusicOn)
{
    Start(false);
    music->ShutDown();
    EXPECT_TRUE(music->Media.IsOpen());
    music->Playmusic1Click();
    music->ShutDown();
    EXPECT_FALSE(music->Media.IsOpen());
    EXPECT_FALSE(music->Media.OnNotify);
}

TEST_F(MusicTest, StartUpMarksFollowTheStoredOptions)
{
    Start(true, true);
    EXPECT_TRUE(items.Playmusic1->isChecked());
    EXPECT_TRUE(music->PlayMusic);
    EXPECT_TRUE(music->PlaySounds);
    // The sound item is checked only where the effects are part of the build.
    if (WithEffects()) {
        EXPECT_TRUE(items.Playsounds1->isChecked());
    }
    // Ticking the start-up option changes the mark alone; the music does not begin in this
    // session.
    music->StartMusicClick();
    EXPECT_TRUE(items.StartMusic->isChecked());
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpStopped);
}

TEST_F(MusicTest, WithoutAnOutputMusicIsForcedOffAndTheMarkKept)
{
    music->Media.FileName = "ferral.mid";
    // The driver name must be in place before Open, which is where the output is opened. Open does
    // not raise without an output; ApplySettings then keeps PlayMusic off while the mark still
    // shows what was asked for.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    music->Media.Open();
    music->ApplySettings(true, false);
    EXPECT_FALSE(music->PlayMusic);
    EXPECT_TRUE(items.Playmusic1->isChecked());
}

TEST_F(MusicTest, TheSelectionSoundAlwaysRepaintsTheTile)
{
    Start(false, false);
    // With sounds off, tile 7 is still repainted. Tile 0 stands for no tile and adds nothing to
    // the list, nor do the other two sounds.
    music->SonOK(7);
    music->SonOK(0);
    music->SonBip();
    music->SonRemove();
    EXPECT_EQ(redrawn, std::vector<std::uint8_t>{7});
    for (TSoundEffect effect : {sfSelect, sfRemove, sfRefuse})
        EXPECT_FALSE(music->Audio->Playing(effect)) << effect;
}

TEST_F(MusicTest, ThePlayersButtonsActOnThePieceAlone)
{
    QWidget media;
    media.resize(57, 25);
    music->AttachButtons(&media);
    Start(false);
    auto* play = media.findChild<QToolButton*>("MediaPlay");
    auto* pause = media.findChild<QToolButton*>("MediaPause");
    ASSERT_TRUE(play && pause);
    play->click();
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpPlaying);
    // Pause works as a toggle: the first click pauses and the second resumes.
    pause->click();
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpPaused);
    pause->click();
    EXPECT_EQ(music->Media.Mode(), TMPModes::mpPlaying);
    EXPECT_FALSE(music->PlayMusic);
    EXPECT_FALSE(items.Playmusic1->isChecked());
    EXPECT_EQ(Marks(), (std::vector<bool>{true, false, false, false}));
}

}  // namespace

namespace {

// The Play and Pause glyphs are our own: an icon theme that offers media icons does not replace them.
TEST_F(MusicTest, ThePlayersButtonsShowTheirOwnGlyphsWhateverTheIconTheme)
{
    // A theme whose media icons are plain red squares.
    const std::string themeDir = temp.File("icons/red/16x16/actions");
    std::filesystem::create_directories(themeDir);
    // The temporary stream closes at the end of this statement, so the index is on disk before Qt
    // looks for the theme.
    std::ofstream(temp.File("icons/red/index.theme"))
        << "[Icon Theme]\nName=red\nDirectories=16x16/actions\n\n[16x16/actions]\nSize=16\nType=Fixed\n";
    QPixmap red(16, 16);
    red.fill(Qt::red);
    for (const char* name : {"media-playback-start", "media-playback-pause"})
        ASSERT_TRUE(red.save(QString::fromStdString(themeDir + "/" + name + ".png")));
    // Icon theme settings belong to the whole process, so they are kept here and put back at the
    // end for the tests that follow.
    const QStringList paths = QIcon::themeSearchPaths();
    const QString theme = QIcon::themeName();
    QIcon::setThemeSearchPaths({QString::fromStdString(temp.File("icons"))});
    QIcon::setThemeName(QStringLiteral("red"));
    // Proves that the red theme is in force; otherwise finding no red pixels below would mean
    // nothing.
    ASSERT_FALSE(QIcon::fromTheme(QStringLiteral("media-playback-start")).isNull());

    QWidget media;
    media.resize(57, 25);
    music->AttachButtons(&media);
    for (const char* name : {"MediaPlay", "MediaPause"}) {
        SCOPED_TRACE(name);
        auto* button = media.findChild<QToolButton*>(name);
        ASSERT_TRUE(button);
        const QImage glyph = button->icon().pixmap(16, 16).toImage();
        ASSERT_FALSE(glyph.isNull());
        int dark = 0, redPixels = 0;
        for (int y = 0; y < glyph.height(); ++y)
            for (int x = 0; x < glyph.width(); ++x) {
                const QColor c = glyph.pixelColor(x, y);
                // Only nearly opaque pixels count, which leaves out the background and soft edges.
                // The theme's pure red, 255 and 0, fails the dark test and passes the next one.
                if (c.alpha() > 200 && c.red() < 60 && c.green() < 60) ++dark;
                if (c.alpha() > 200 && c.red() > 200 && c.green() < 60) ++redPixels;
            }
        EXPECT_EQ(redPixels, 0);
        EXPECT_GT(dark, 40) << "no dark glyph";
    }
    QIcon::setThemeName(theme);
    QIcon::setThemeSearchPaths(paths);
}

}  // namespace

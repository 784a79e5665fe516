// The media player over FluidSynth: opening, times, the end of a piece, notifications, output.
#include <QThread>

#include "platform/sound/MediaPlayer.h"
#include "tests/platform/sound/SoundFixture.h"
#include "tests/BytesRead.h"

using namespace soundtest;

namespace {

// Drives TMediaPlayer with small MIDI files written to a temporary folder, and with the game's own
// pieces, and checks its position, mode, errors and notifications. A typical test opens a piece,
// gives a command, lets time pass in Spin or WaitFor and then looks at the player and at the list
// of notifications. The handler is installed along with the tiny piece, and its records stay in
// the fixture until a test clears them. The last two tests build their own player, because they
// choose the audio driver or the SoundFont before opening.
class MediaTest : public AudioFixture {
protected:
    // Opens a tiny piece of `beats` x 500 ms and records every notification.
    void OpenTiny(int beats = 2)
    {
        WriteFile(temp.File("tiny.mid"), TinyMidi(beats));
        media.FileName = temp.File("tiny.mid");
        media.Open();
        // Values are kept in order of arrival. The flag is and-ed, so a single call on another
        // thread leaves it false for the rest of the test.
        media.OnNotify = [this](TMediaPlayer& sender) {
            notes.push_back(sender.NotifyValue);
            onUiThread = onUiThread && QThread::currentThread() == QCoreApplication::instance()->thread();
        };
    }
    // Two beats end at 0 + 1000 == 1000. A piece of length zero is at its end as soon as it is
    // open.
    bool AtEnd() const { return media.Start() + media.Length() == media.Position(); }
    // Plays a tiny piece until it has passed `ms`.
    bool PlayTinyPast(int beats, std::int32_t ms)
    {
        OpenTiny(beats);
        media.Play();
        // Gives false if the position is not reached within five seconds, so callers assert the
        // result before going on.
        return WaitFor([&] { return media.Position() >= ms; }, 5000);
    }

    TMediaPlayer media;
    std::vector<TMPNotifyValues> notes;
    bool onUiThread = true;
};

// A piece the player must refuse. The error has to contain both the file's name and the words in
// `says`.
struct BadPiece {
    const char* name;
    std::vector<std::uint8_t> bytes;  // empty name: no file at all
    const char* says;
};

TEST_F(MediaTest, PiecesThatCannotBeOpenedRaiseAClearErrorAndLeaveThePlayerClosed)
{
    std::vector<std::uint8_t> cut = TinyMidi();
    // The track header keeps its old length, so it now promises 12 bytes more than the file holds.
    cut.resize(cut.size() - 12);
    // A complete 14-byte header with a track count of 0 and a division of 0x01E0, or 480 ticks a
    // beat, so the lack of a track is what is left to refuse.
    std::vector<std::uint8_t> noTrack = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 0, 0x01, 0xE0};
    const BadPiece cases[] = {
        {"missing.mid", {}, "does not exist"},
        {"notes.mid", {'h', 'e', 'l', 'l', 'o', ' ', 'm', 'u', 's', 'i', 'c', '\n', 0, 0}, "not a MIDI file"},
        {"empty.mid", {0}, "not a MIDI file"},
        {"cut.mid", cut, "cut short"},
        {"notrack.mid", noTrack, "no track"},
    };
    for (const BadPiece& c : cases) {
        SCOPED_TRACE(c.name);
        // A case without bytes writes nothing, and the open then meets a path that does not exist.
        if (!c.bytes.empty()) WriteFile(temp.File(c.name), c.bytes);
        media.FileName = temp.File(c.name);
        try {
            // All cases share one player, so each open after the first also follows a failed one.
            media.Open();
            ADD_FAILURE() << "opened";
        } catch (const EMediaError& e) {
            const std::string text = e.what();
            EXPECT_NE(text.find(c.name), std::string::npos) << text;
            EXPECT_NE(text.find(c.says), std::string::npos) << text;
        }
        EXPECT_FALSE(media.IsOpen());
        EXPECT_EQ(media.Mode(), TMPModes::mpNotReady);
        EXPECT_EQ(media.Length(), 0);
    }
}

TEST_F(MediaTest, OnlyThePieceItselfIsRead)
{
    // Sparse files of 3 GB: a piece followed by zeros, a track that says it is longer than the
    // file, and tracks that say they are longer than any piece may be.
    const auto track = [](std::uint32_t length) {
        // The length goes in big-endian, 100 MiB as 06 40 00 00, while the real events are just
        // the four bytes of an end-of-track.
        return std::vector<std::uint8_t>{'M',
                                         'T',
                                         'h',
                                         'd',
                                         0,
                                         0,
                                         0,
                                         6,
                                         0,
                                         0,
                                         0,
                                         1,
                                         0x01,
                                         0xE0,
                                         'M',
                                         'T',
                                         'r',
                                         'k',
                                         static_cast<std::uint8_t>(length >> 24),
                                         static_cast<std::uint8_t>(length >> 16),
                                         static_cast<std::uint8_t>(length >> 8),
                                         static_cast<std::uint8_t>(length),
                                         0x00,
                                         0xFF,
                                         0x2F,
                                         0x00};
    };
    // A length of 0xFFFFFFF0 is nearly 4 GiB and overruns the 3 GiB file. The 100 MiB track would
    // fit in it, so there the size limit has to refuse.
    const struct {
        const char* name;
        std::vector<std::uint8_t> start;
        const char* says;  // nullptr: it opens
    } cases[] = {
        {"long.mid", TinyMidi(2), nullptr},
        {"past.mid", track(0xFFFFFFF0u), "cut short"},
        {"vast.mid", track(100u << 20), "64 MiB"},
    };
    // Done before the first count is taken, so that the SoundFont's bytes do not weigh on the
    // limit of 1 MiB below.
    OpenTiny();  // the SoundFont is read with the first piece
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(temp.File(c.name), c.start);
        std::filesystem::resize_file(temp.File(c.name), std::uintmax_t{3} << 30);
        media.FileName = temp.File(c.name);
        const qint64 before = BytesRead();
        try {
            media.Open();
            EXPECT_EQ(c.says, nullptr) << "opened";
            EXPECT_EQ(media.Length(), 1000);
        } catch (const EMediaError& e) {
            // Must stop here for a piece that should have opened, because the next line would
            // search for a null pointer.
            ASSERT_NE(c.says, nullptr) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        if (before >= 0) {
            EXPECT_LT(BytesRead() - before, 1 << 20);
        }
    }
}

TEST_F(MediaTest, AFailedOpenClosesThePieceThatWasOpen)
{
    OpenTiny();
    media.FileName = temp.File("gone.mid");
    EXPECT_THROW(media.Open(), EMediaError);
    EXPECT_FALSE(media.IsOpen());
    EXPECT_THROW(media.Play(), EMediaError);
    EXPECT_THROW(media.Stop(), EMediaError);
    EXPECT_THROW(media.Previous(), EMediaError);
    // Unlike the commands above, asking a closed player for its position does not throw.
    EXPECT_EQ(media.Position(), 0);
}

TEST_F(MediaTest, TheGamesPiecesLastOverAMinuteAndStartAtTheirBeginning)
{
    for (const char* name : {"ferral.mid", "gokuraku.mid", "velmar.mid", "gisors.mid"}) {
        SCOPED_TRACE(name);
        media.FileName = std::string(VELMAR_RESOURCES) + "/" + name;
        media.Open();
        EXPECT_TRUE(media.CanPlay()) << media.OutputError();
        EXPECT_EQ(media.Start(), 0);
        EXPECT_GE(media.Length(), 60'000);
        EXPECT_LE(media.Length(), 150'000);
        EXPECT_EQ(media.Position(), 0);
        EXPECT_EQ(media.Mode(), TMPModes::mpStopped);
        media.Close();
    }
}

TEST_F(MediaTest, LengthFollowsTheTempo)
{
    OpenTiny(3);
    EXPECT_EQ(media.Length(), 1500);
}

TEST_F(MediaTest, ASlowPieceOfFewBytesLastsLongerThan32BitsCount)
{
    WriteFile(temp.File("slow.mid"), SlowMidi());
    media.FileName = temp.File("slow.mid");
    media.Open();
    // The expected length comes from the fixture that builds the piece; a 32-bit count of
    // milliseconds could not hold it.
    EXPECT_EQ(media.Length(), kSlowMidiMs);
    EXPECT_EQ(media.Position(), 0);
}

TEST_F(MediaTest, APieceOfLengthZeroPlaysNothingAndNotifiesOnce)
{
    WriteFile(temp.File("empty.mid"), EmptyMidi());
    media.FileName = temp.File("empty.mid");
    media.Open();
    media.OnNotify = [this](TMediaPlayer& sender) { notes.push_back(sender.NotifyValue); };
    EXPECT_EQ(media.Length(), 0);
    media.Play();
    // Checked without waiting: with nothing to play, the player is already stopped when Play
    // returns.
    EXPECT_EQ(media.Mode(), TMPModes::mpStopped);
    EXPECT_TRUE(AtEnd());
    // Leaves time for a second notification to arrive, which the comparison below would catch.
    Spin(300);
    EXPECT_EQ(notes, std::vector{TMPNotifyValues::nvSuccessful});
    EXPECT_EQ(media.Mode(), TMPModes::mpStopped);
}

TEST_F(MediaTest, APieceThatPlayedToItsEndStandsAtStartPlusLengthAndNotifiesOnTheUiThread)
{
    OpenTiny();
    media.Play();
    EXPECT_EQ(media.Mode(), TMPModes::mpPlaying);
    // Waits for the notification and not for the position, so the checks that follow see the state
    // the player has once it has reported the end.
    ASSERT_TRUE(WaitFor([&] { return !notes.empty(); }, 8000));
    EXPECT_EQ(notes, std::vector{TMPNotifyValues::nvSuccessful});
    EXPECT_TRUE(onUiThread);
    EXPECT_TRUE(AtEnd());
    EXPECT_EQ(media.Position(), 1000);
    EXPECT_EQ(media.Mode(), TMPModes::mpStopped);
    // It stays there: the position never runs past the length.
    Spin(300);
    EXPECT_TRUE(AtEnd());
    EXPECT_EQ(notes.size(), 1u);
}

TEST_F(MediaTest, PlayAtTheEndStartsFromTheBeginning)
{
    OpenTiny();
    media.Play();
    ASSERT_TRUE(WaitFor([&] { return AtEnd(); }, 8000));
    media.Play();
    // Resuming from the end would read 1000 here. The next wait then shows that the restarted
    // piece really moves.
    EXPECT_LT(media.Position(), 500);
    ASSERT_TRUE(WaitFor([&] { return media.Position() > 0; }, 3000));
    EXPECT_FALSE(AtEnd());
    EXPECT_EQ(media.Mode(), TMPModes::mpPlaying);
}

TEST_F(MediaTest, StopKeepsThePositionAndPlayResumesFromIt)
{
    ASSERT_TRUE(PlayTinyPast(8, 600));
    media.Stop();
    // 32 bits are enough here, since eight beats last 4000 ms.
    const std::int32_t held = media.Position();
    EXPECT_GE(held, 600);
    Spin(300);
    EXPECT_EQ(media.Position(), held);
    EXPECT_EQ(media.Mode(), TMPModes::mpStopped);
    media.Play();
    EXPECT_GE(media.Position(), held);
    ASSERT_TRUE(WaitFor([&] { return media.Position() > held + 100; }, 3000));
    // A loose upper bound: resuming may take a while, but must not jump far ahead of the held
    // position.
    EXPECT_LT(media.Position(), held + 1500);
}

TEST_F(MediaTest, PreviousGoesBackToTheStartAndStops)
{
    ASSERT_TRUE(PlayTinyPast(8, 300));
    media.Previous();
    EXPECT_EQ(media.Position(), 0);
    EXPECT_EQ(media.Mode(), TMPModes::mpStopped);
}

TEST_F(MediaTest, PauseStopsAndResumes)
{
    ASSERT_TRUE(PlayTinyPast(8, 300));
    media.Pause();
    EXPECT_EQ(media.Mode(), TMPModes::mpPaused);
    const std::int32_t held = media.Position();
    // The same call resumes when the player is paused, so Pause works as a toggle.
    media.Pause();
    EXPECT_EQ(media.Mode(), TMPModes::mpPlaying);
    EXPECT_GE(media.Position(), held);
}

// One command given during a Play, with the notifications expected from both, in order.
struct NotifyCase {
    const char* name;
    std::function<void(TMediaPlayer&)> command;  // given while a Play waits for its end
    std::vector<TMPNotifyValues> expected;
};

// A command that does not ask for a notification aborts the waiting one. A command that asks
// supersedes it and then reports its own success. Play asks by default, so it supersedes without
// SetNotify, and its own end lies far beyond the wait.
TEST_F(MediaTest, ACommandDuringPlayAbortsOrSupersedesItsNotification)
{
    const NotifyCase cases[] = {
        {"stop", [](TMediaPlayer& m) { m.Stop(); }, {TMPNotifyValues::nvAborted}},
        {"stop asking",
         [](TMediaPlayer& m) {
             m.SetNotify(true);
             m.Stop();
         },
         {TMPNotifyValues::nvSuperseded, TMPNotifyValues::nvSuccessful}},
        {"previous asking",
         [](TMediaPlayer& m) {
             m.SetNotify(true);
             m.Previous();
         },
         {TMPNotifyValues::nvSuperseded, TMPNotifyValues::nvSuccessful}},
        {"play again", [](TMediaPlayer& m) { m.Play(); }, {TMPNotifyValues::nvSuperseded}},
        {"close", [](TMediaPlayer& m) { m.Close(); }, {TMPNotifyValues::nvAborted}},
    };
    for (const NotifyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Twenty beats last ten seconds, so the piece cannot end by itself within a round.
        OpenTiny(20);
        media.Play();
        c.command(media);
        Spin(100);
        EXPECT_EQ(notes, c.expected);
        media.Close();
        // Closing can abort a Play that is still waiting, as after "play again". That notification
        // has to arrive before the list is cleared, or it would count in the next round.
        Spin(50);
        notes.clear();
    }
}

TEST_F(MediaTest, PlayWithNotifyOffReportsNothingAtTheEnd)
{
    OpenTiny();
    // Has to come right before Play, since the setting holds for one command.
    media.SetNotify(false);
    media.Play();
    // With no notification to wait for, the position tells when the piece is over.
    ASSERT_TRUE(WaitFor([&] { return AtEnd(); }, 8000));
    Spin(200);
    EXPECT_TRUE(notes.empty());
    // The setting held for that one command: the next Play asks again.
    media.Play();
    ASSERT_TRUE(WaitFor([&] { return !notes.empty(); }, 8000));
    EXPECT_EQ(notes, std::vector{TMPNotifyValues::nvSuccessful});
}

TEST_F(MediaTest, PlayingWritesSoundAndAStoppedPlayerWritesSilence)
{
    OpenTiny(20);
    Spin(300);
    // Closes the player before the output is measured. The first half opens without playing and
    // serves as the silent reference for the second.
    media.Close();
    EXPECT_LE(Loudest(), 2);  // the synthesiser's dither
    OpenTiny(20);
    media.Play();
    Spin(600);
    media.Close();
    EXPECT_GT(Loudest(), 300);
}

TEST(MediaNoDevice, WithoutAudioOutputThePieceOpensButCannotPlay)
{
    EnsureApp();
    TempFolder temp;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    WriteFile(temp.File("tiny.mid"), TinyMidi());
    TMediaPlayer media;
    std::vector<TMPNotifyValues> notes;
    media.OnNotify = [&](TMediaPlayer& m) { notes.push_back(m.NotifyValue); };
    media.FileName = temp.File("tiny.mid");
    // Reading the piece needs no audio output, so Open succeeds and the lack of one shows in
    // CanPlay and OutputError.
    media.Open();
    EXPECT_TRUE(media.IsOpen());
    EXPECT_FALSE(media.CanPlay());
    EXPECT_FALSE(media.OutputError().empty());
    // Does not throw: the failure comes as a notification, and the mode stays stopped.
    media.Play();
    EXPECT_EQ(media.Mode(), TMPModes::mpStopped);
    Spin(50);
    EXPECT_EQ(notes, std::vector{TMPNotifyValues::nvFailure});
}

TEST(MediaSoundFont, AMissingSoundFontIsAClearError)
{
    EnsureApp();
    TempFolder temp;
    // SDL's dummy driver opens without hardware, which leaves the SoundFont as the cause of the
    // error.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WriteFile(temp.File("tiny.mid"), TinyMidi());
    TMediaPlayer media;
    // Set before Open, because the SoundFont is read with the first piece.
    media.SoundFont = temp.File("none.sf2");
    media.FileName = temp.File("tiny.mid");
    try {
        media.Open();
        ADD_FAILURE() << "opened";
    } catch (const EMediaError& e) {
        EXPECT_NE(std::string(e.what()).find("none.sf2"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(media.IsOpen());
}

}  // namespace

// The media player over the MIDI sequencer: FluidSynth's synthesiser and player render a piece
// into the process's audio device. Times are milliseconds; the position is clamped to the
// length, so a piece that has played to its end stands exactly at Start() + Length().
//
// Commands run on the thread that owns the player (the UI thread); the piece plays on the audio
// thread. The completion notification of a command is delivered later on the owner's thread
// through its event loop, as a window message would be.
#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/sound/MidiFile.h"

typedef struct _fluid_hashtable_t fluid_settings_t;
typedef struct _fluid_synth_t fluid_synth_t;
typedef struct _fluid_player_t fluid_player_t;

// A command the device cannot carry out; what() is the text to show.
class EMediaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class TMPModes { mpNotReady, mpStopped, mpPlaying, mpPaused };
enum class TMPNotifyValues { nvSuccessful, nvSuperseded, nvAborted, nvFailure };

class TMediaPlayer : public QObject {
public:
    static constexpr const char* DefaultSoundFont = "/usr/share/sounds/sf2/default-GM.sf2";

    explicit TMediaPlayer(QObject* parent = nullptr);

    // Starts reading DefaultSoundFont on a thread of its own, so that the first Open of the
    // game's player finds it ready (it waits for the rest); a failure is raised by that Open, as
    // its own load would have raised it.
    static void PreloadSoundFont();
    ~TMediaPlayer() override;

    // The piece Open opens: a path, relative ones from the current folder.
    std::string FileName;
    // The General MIDI SoundFont the synthesiser plays with.
    std::string SoundFont = DefaultSoundFont;
    // Called on the owner's thread when a command that asked for notification completes, is
    // superseded or aborted, or fails; NotifyValue tells which.
    std::function<void(TMediaPlayer&)> OnNotify;
    TMPNotifyValues NotifyValue = TMPNotifyValues::nvSuccessful;
    // The player's buttons follow this; the commands do not look at it.
    bool Enabled = true;
    // The synthesiser with FluidSynth's own settings instead of the lighter ones the game plays
    // with; the render comparison plays both and checks that they sound the same. Read when the
    // synthesiser is made (the first Open).
    bool FullSynth = false;

    // Whether the next command asks for a completion notification. Unset, Play asks and the
    // other commands do not; the setting holds for one command only.
    void SetNotify(bool notify) { nextNotify = notify; }

    // Opens FileName (closing what was open). Throws EMediaError when the file is missing, is not
    // a MIDI file, is damaged, or the SoundFont cannot be loaded; the player is then closed.
    void Open();
    // Stops and closes; nothing happens when nothing is open.
    void Close();
    // Plays from the position; a piece at its end starts from its beginning. Returns at once.
    // Without an output (none at Open, or none opening again after a rest) it fails: the
    // notification says so, OutputError why, and the position stays.
    void Play();
    // Stops and keeps the position.
    void Stop();
    // Pauses a playing piece, or resumes a paused one.
    void Pause();
    // On the sequencer: stops and goes to the start of the piece.
    void Previous();
    // Goes to the start of the piece; stops it, as a seek does.
    void Rewind();

    // Milliseconds in 64 bits: a slow piece of few bytes can last longer than 32 bits count.
    std::int64_t Start() const;
    std::int64_t Length() const;
    std::int64_t Position() const;
    TMPModes Mode() const;
    bool IsOpen() const { return synth != nullptr && !data.empty(); }
    // Whether the open piece reaches an audio output; false when there was no device to open.
    bool CanPlay() const { return IsOpen() && hasOutput; }
    // Why there is no output, when CanPlay is false for an open piece or the last Play failed.
    const std::string& OutputError() const { return outputError; }

private:
    static bool Render(void* self, std::int16_t* samples, int frames);
    void RequireOpen(const char* command) const;
    // Stop, or a seek to the start (which stops too).
    void Halt(const char* command, bool toStart);
    bool TakeNotify(bool byDefault);
    // Ends a pending play notification: superseded by a command that asks for its own, else aborted.
    void EndPendingPlay(bool newCommandNotifies);
    void Post(TMPNotifyValues value);
    void Deliver(TMPNotifyValues value);
    void EndReached(std::uint64_t generation);
    // Under `lock`: a fresh player on the piece, at `tick`, playing.
    void StartPlayerAt(std::int64_t tick);
    void StopPlayer();
    std::int64_t CurrentTick() const;  // under `lock`
    void CreateSynth();
    void LoadWholeFont();

    std::optional<bool> nextNotify;
    bool pendingPlay = false;
    bool paused = false;
    std::uint64_t playGeneration = 0;
    bool hasOutput = false;
    std::string outputError;

    // Shared with the audio thread.
    mutable std::mutex lock;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
    int font = -1;            // FluidSynth's id of the SoundFont loaded, FLUID_FAILED for none
    bool subsetFont = false;  // only our pieces' instruments of it (SoundFontSubset.h)
    fluid_player_t* player = nullptr;
    std::vector<std::uint8_t> data;
    TMidiTiming timing;
    std::int64_t heldTick = 0;  // where the piece stands while it does not play
    bool playing = false;
    bool atEnd = false;
    std::uint64_t renderGeneration = 0;
    // Blocks rendered in a row with nothing playing, no voice and only dither in them.
    static constexpr int QuietBlocksBeforeRest = 4;
    int quietBlocks = 0;
};

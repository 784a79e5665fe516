#include "platform/sound/MediaPlayer.h"

#include <fluidsynth.h>

#include <QMetaObject>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <system_error>

#include "platform/sound/AudioDevice.h"
#include "platform/sound/SoundFontSubset.h"

namespace {

// FluidSynth's own messages would go to the terminal; our errors carry their own texts.
void QuietFluid()
{
    static const bool done = [] {
        fluid_set_log_function(FLUID_WARN, nullptr, nullptr);
        fluid_set_log_function(FLUID_INFO, nullptr, nullptr);
        fluid_set_log_function(FLUID_DBG, nullptr, nullptr);
        return true;
    }();
    (void)done;
}

std::string Quoted(const std::string& name) { return "\"" + name + "\""; }

}  // namespace

TMediaPlayer::TMediaPlayer(QObject* parent) : QObject(parent) {}

TMediaPlayer::~TMediaPlayer()
{
    Close();
    std::lock_guard guard(lock);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
}

namespace {

struct TSynth {
    fluid_settings_t* Settings = nullptr;
    fluid_synth_t* Synth = nullptr;
    int Font = FLUID_FAILED;
    bool Subset = false;  // only the instruments of our pieces are loaded
};

// The instruments our pieces choose (tools/make-sound.py), and the piano a channel starts with.
TProgramSet PiecePrograms()
{
    TProgramSet programs;
    for (int program : {0, 8, 12, 32, 35, 46, 48, 73, 75, 77, 89, 106, 107, 108})
        programs.set(program);
    return programs;
}

// A synthesiser with `soundFont` loaded; throws EMediaError.
TSynth MakeSynth(const std::string& soundFont, bool fullSynth)
{
    QuietFluid();
    TSynth made;
    made.Settings = new_fluid_settings();
    fluid_settings_setnum(made.Settings, "synth.sample-rate", TAudioDevice::Rate);
    fluid_settings_setint(made.Settings, "synth.threadsafe-api", 1);
    // Loud enough to sit beside the sound effects, with headroom for the fullest chords.
    fluid_settings_setnum(made.Settings, "synth.gain", 0.6);
    if (!fullSynth) {
        // Work nobody hears. Our pieces sound at most 44 voices at once (counted every 64 frames,
        // FluidSynth's own block), each voice holds about 10 KiB, and only the samples of
        // the instruments a piece chooses are read, when it chooses them: start-up no longer
        // reads the whole SoundFont, nor starts the threads FluidSynth converts it with. (The
        // chorus stays: the SoundFont's instruments send to it.)
        fluid_settings_setint(made.Settings, "synth.polyphony", 64);
        fluid_settings_setint(made.Settings, "synth.dynamic-sample-loading", 1);
    }
    made.Synth = new_fluid_synth(made.Settings);
    if (made.Synth == nullptr) {
        delete_fluid_settings(made.Settings);
        throw EMediaError("The MIDI synthesiser cannot be created.");
    }
    std::string name = soundFont;
    if (!fullSynth) {
        // The instruments of our pieces alone; a piece choosing others gets the whole font (Open).
        if (fluid_sfloader_t* loader = NewSubsetLoader(made.Settings, PiecePrograms())) {
            fluid_synth_add_sfloader(made.Synth, loader);
            name = SubsetName(soundFont);
            made.Subset = true;
        }
    }
    // The game's synthesiser stays without instruments until a piece is opened (ResetForPiece).
    made.Font = fluid_synth_sfload(made.Synth, name.c_str(), fullSynth ? 1 : 0);
    if (made.Font == FLUID_FAILED) {
        delete_fluid_synth(made.Synth);
        delete_fluid_settings(made.Settings);
        throw EMediaError("The SoundFont " + Quoted(soundFont) + " cannot be loaded.");
    }
    return made;
}

// The synthesiser as a MIDI reset leaves it, with or without a piece. A reset gives every channel
// an instrument, and a piano on the idle channels and the drum kit on the tenth keep 600 KiB of
// samples loaded that our pieces never play: the lighter synthesiser stands with no instrument on
// any channel while nothing is open (as it is made, and again at each close), and an open gives
// one only to the channels the piece plays notes on. A program change still chooses one anywhere.
void ResetClosed(fluid_synth_t* synth, bool fullSynth)
{
    fluid_synth_system_reset(synth);
    if (fullSynth) return;
    for (int channel = 0; channel < fluid_synth_count_midi_channels(synth); ++channel)
        fluid_synth_unset_program(synth, channel);
}

void ResetForPiece(fluid_synth_t* synth, bool fullSynth, std::uint16_t noteChannels)
{
    if (fullSynth) {
        fluid_synth_system_reset(synth);
        return;
    }
    for (int channel = 0; channel < 16; ++channel) {
        if (!(noteChannels & (1u << channel))) continue;
        // The bank and program a reset chose stay with a channel that has no instrument.
        int font = 0, bank = 0, program = 0;
        fluid_synth_get_program(synth, channel, &font, &bank, &program);
        fluid_synth_program_change(synth, channel, program);
    }
}

// The default SoundFont read ahead on a thread of its own; whoever takes it owns it.
class TPreload {
public:
    void Start()
    {
        std::lock_guard guard(lock);
        if (pending.valid() || taken) return;
        try {
            pending = std::async(std::launch::async, [] {
                // The samples are read when a piece first chooses its instruments, on the audio
                // thread: have the system fetch the file meanwhile, so that read finds it in memory.
                const int fd = ::open(TMediaPlayer::DefaultSoundFont, O_RDONLY | O_CLOEXEC);
                if (fd >= 0) {
                    ::posix_fadvise(fd, 0, 0, POSIX_FADV_WILLNEED);
                    ::close(fd);
                }
                return MakeSynth(TMediaPlayer::DefaultSoundFont, false);
            });
        } catch (const std::system_error&) {
            // No thread to spare: the first Open reads it itself.
        }
    }
    // The synthesiser read ahead, once (its error rethrown), or nothing when none was started.
    std::optional<TSynth> Take()
    {
        std::lock_guard guard(lock);
        if (!pending.valid()) return std::nullopt;
        taken = true;
        return pending.get();
    }
    ~TPreload()
    {
        try {
            if (auto left = Take()) {
                delete_fluid_synth(left->Synth);
                delete_fluid_settings(left->Settings);
            }
        } catch (...) {
            // Read ahead for nobody: its failure concerns nobody either.
        }
    }

private:
    std::mutex lock;
    std::future<TSynth> pending;
    bool taken = false;
};

TPreload& Preload()
{
    static TPreload preload;
    return preload;
}

}  // namespace

void TMediaPlayer::PreloadSoundFont() { Preload().Start(); }

void TMediaPlayer::CreateSynth()
{
    if (synth) return;
    // The read-ahead serves the game's own synthesiser; its error is the one this load would raise.
    std::optional<TSynth> made;
    if (!FullSynth && SoundFont == DefaultSoundFont) made = Preload().Take();
    if (!made) made = MakeSynth(SoundFont, FullSynth);
    std::lock_guard guard(lock);
    settings = made->Settings;
    synth = made->Synth;
    font = made->Font;
    subsetFont = made->Subset;
}

void TMediaPlayer::LoadWholeFont()
{
    // Under `lock`; voices still ringing keep the part of the font they play until they end.
    if (font != FLUID_FAILED) fluid_synth_sfunload(synth, font, 1);
    subsetFont = false;
    font = fluid_synth_sfload(synth, SoundFont.c_str(), 0);
    if (font == FLUID_FAILED) throw EMediaError("The SoundFont " + Quoted(SoundFont) + " cannot be loaded.");
}

void TMediaPlayer::Open()
{
    Close();
    namespace fs = std::filesystem;
    std::error_code ec;
    if (FileName.empty() || !fs::is_regular_file(FileName, ec))
        throw EMediaError("The music piece " + Quoted(FileName) + " cannot be opened: the file does not exist.");
    if (!fluid_is_midifile(FileName.c_str()))
        throw EMediaError("The music piece " + Quoted(FileName) + " cannot be opened: it is not a MIDI file.");
    std::vector<std::uint8_t> bytes;
    TMidiTiming read;
    try {
        bytes = ReadMidiFile(FileName);
        read = TMidiTiming::Read(bytes);
    } catch (const TMidiFormatError& e) {
        throw EMediaError("The music piece " + Quoted(FileName) + " cannot be opened: " + e.what() + ".");
    }
    CreateSynth();
    {
        std::lock_guard guard(lock);
        if (font == FLUID_FAILED || (subsetFont && !read.ChoosesOnly(PiecePrograms()))) LoadWholeFont();
        data = std::move(bytes);
        timing = read;
        heldTick = 0;
        playing = false;
        atEnd = false;
        ResetForPiece(synth, FullSynth, timing.NoteChannels());
    }
    paused = false;
    pendingPlay = false;
    // A machine without sound still opens the piece; it only cannot play it.
    try {
        TAudioDevice::Instance().Acquire();
        hasOutput = true;
        outputError.clear();
        TAudioDevice::Instance().SetMusicSource(&TMediaPlayer::Render, this);
    } catch (const TAudioError& e) {
        hasOutput = false;
        outputError = e.what();
    }
    if (TakeNotify(false)) Post(TMPNotifyValues::nvSuccessful);
}

void TMediaPlayer::Close()
{
    if (!IsOpen()) return;
    const bool notify = TakeNotify(false);
    EndPendingPlay(notify);
    if (hasOutput) {
        TAudioDevice::Instance().ClearMusicSource(this);
        TAudioDevice::Instance().Release();
        hasOutput = false;
    }
    {
        std::lock_guard guard(lock);
        StopPlayer();
        if (player) {
            delete_fluid_player(player);
            player = nullptr;
        }
        ResetClosed(synth, FullSynth);
        data.clear();
        heldTick = 0;
        atEnd = false;
    }
    paused = false;
    if (notify) Post(TMPNotifyValues::nvSuccessful);
}

void TMediaPlayer::RequireOpen(const char* command) const
{
    if (!IsOpen()) throw EMediaError(std::string("The music player is not open (") + command + ").");
}

bool TMediaPlayer::TakeNotify(bool byDefault)
{
    const bool notify = nextNotify.value_or(byDefault);
    nextNotify.reset();
    return notify;
}

void TMediaPlayer::EndPendingPlay(bool newCommandNotifies)
{
    if (!pendingPlay) return;
    pendingPlay = false;
    Post(newCommandNotifies ? TMPNotifyValues::nvSuperseded : TMPNotifyValues::nvAborted);
}

void TMediaPlayer::Post(TMPNotifyValues value)
{
    QMetaObject::invokeMethod(
        this, [this, value] { Deliver(value); }, Qt::QueuedConnection);
}

void TMediaPlayer::Deliver(TMPNotifyValues value)
{
    NotifyValue = value;
    if (OnNotify) OnNotify(*this);
}

void TMediaPlayer::EndReached(std::uint64_t generation)
{
    if (!pendingPlay || generation != playGeneration) return;
    pendingPlay = false;
    Deliver(TMPNotifyValues::nvSuccessful);
}

void TMediaPlayer::Play()
{
    RequireOpen("Play");
    const bool notify = TakeNotify(true);
    EndPendingPlay(notify);
    paused = false;
    if (!hasOutput) {
        if (notify) Post(TMPNotifyValues::nvFailure);
        return;
    }
    try {
        // The output rests while nothing sounds.
        TAudioDevice::Instance().Wake();
    } catch (const TAudioError& e) {
        outputError = e.what();
        if (notify) Post(TMPNotifyValues::nvFailure);
        return;
    }
    bool nothingToPlay;
    {
        std::lock_guard guard(lock);
        if (atEnd) {
            atEnd = false;
            heldTick = 0;
        }
        // A piece of length 0 stands at its end at once: no player is started for it.
        nothingToPlay = timing.TotalTicks() == 0;
        if (nothingToPlay) {
            atEnd = true;
        } else {
            if (!playing) StartPlayerAt(heldTick);
            // The audio thread tags its end report with this, so a stale one is ignored.
            renderGeneration = ++playGeneration;
        }
    }
    if (nothingToPlay) {
        if (notify) Post(TMPNotifyValues::nvSuccessful);
        return;
    }
    pendingPlay = notify;
}

void TMediaPlayer::Stop() { Halt("Stop", false); }

void TMediaPlayer::Halt(const char* command, bool toStart)
{
    RequireOpen(command);
    const bool notify = TakeNotify(false);
    EndPendingPlay(notify);
    {
        std::lock_guard guard(lock);
        StopPlayer();
        if (toStart) {
            heldTick = 0;
            atEnd = false;
        }
    }
    paused = false;
    if (notify) Post(TMPNotifyValues::nvSuccessful);
}

void TMediaPlayer::Pause()
{
    RequireOpen("Pause");
    if (paused) {
        Play();
        return;
    }
    bool wasPlaying;
    {
        std::lock_guard guard(lock);
        wasPlaying = playing;
    }
    if (!wasPlaying) {
        TakeNotify(false);
        return;
    }
    Stop();
    paused = true;
}

void TMediaPlayer::Previous() { Rewind(); }

void TMediaPlayer::Rewind() { Halt("Previous", true); }

std::int64_t TMediaPlayer::Start() const { return 0; }

std::int64_t TMediaPlayer::Length() const
{
    std::lock_guard guard(lock);
    if (data.empty()) return 0;
    return timing.Milliseconds(timing.TotalTicks());
}

std::int64_t TMediaPlayer::Position() const
{
    std::lock_guard guard(lock);
    if (data.empty()) return 0;
    const std::int64_t total = timing.TotalTicks();
    const std::int64_t tick = atEnd ? total : std::min(CurrentTick(), total);
    return timing.Milliseconds(tick);
}

TMPModes TMediaPlayer::Mode() const
{
    if (!IsOpen()) return TMPModes::mpNotReady;
    if (paused) return TMPModes::mpPaused;
    std::lock_guard guard(lock);
    return playing ? TMPModes::mpPlaying : TMPModes::mpStopped;
}

std::int64_t TMediaPlayer::CurrentTick() const
{
    if (!playing || player == nullptr) return heldTick;
    // A fresh player answers 0 until its first block has sought to where it was started.
    return std::max<std::int64_t>(heldTick, fluid_player_get_current_tick(player));
}

void TMediaPlayer::StartPlayerAt(std::int64_t tick)
{
    // A player is made anew for every start: FluidSynth's player does not come back cleanly from
    // a stop or from its end, and the piece's bytes are at hand.
    if (player) delete_fluid_player(player);
    player = new_fluid_player(synth);
    if (player == nullptr) throw EMediaError("The MIDI player cannot be created.");
    fluid_player_add_mem(player, data.data(), data.size());
    // FluidSynth counts ticks in an int.
    if (tick > 0) fluid_player_seek(player, static_cast<int>(std::min<std::int64_t>(tick, INT_MAX)));
    fluid_player_play(player);
    heldTick = tick;
    playing = true;
}

void TMediaPlayer::StopPlayer()
{
    if (!playing) return;
    heldTick = CurrentTick();
    fluid_player_stop(player);
    fluid_synth_all_notes_off(synth, -1);
    playing = false;
}

bool TMediaPlayer::Render(void* self, std::int16_t* samples, int frames)
{
    auto& p = *static_cast<TMediaPlayer*>(self);
    std::lock_guard guard(p.lock);
    if (p.synth == nullptr || (!p.playing && p.quietBlocks >= QuietBlocksBeforeRest)) {
        // Nothing plays and nothing rings any more: the synthesiser would only render silence.
        std::memset(samples, 0, static_cast<std::size_t>(frames) * 2 * sizeof(std::int16_t));
        return false;
    }
    fluid_synth_write_s16(p.synth, frames, samples, 0, 2, samples, 1, 2);
    // The reverb rings on after the last voice: rest once the blocks hold nothing but the
    // dither's last bit.
    const bool quiet = !p.FullSynth && !p.playing && fluid_synth_get_active_voice_count(p.synth) == 0 &&
                       std::all_of(samples, samples + 2 * frames, [](std::int16_t v) { return v >= -1 && v <= 1; });
    p.quietBlocks = quiet ? p.quietBlocks + 1 : 0;
    if (p.playing && p.player != nullptr && p.CurrentTick() >= p.timing.TotalTicks()) {
        // The piece has played to its end: it stops there, its last notes ring out.
        fluid_player_stop(p.player);
        fluid_synth_all_notes_off(p.synth, -1);
        p.playing = false;
        p.atEnd = true;
        p.heldTick = p.timing.TotalTicks();
        const std::uint64_t generation = p.renderGeneration;
        QMetaObject::invokeMethod(
            &p, [&p, generation] { p.EndReached(generation); }, Qt::QueuedConnection);
    }
    return true;
}

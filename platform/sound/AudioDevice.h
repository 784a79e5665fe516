// The one audio output of the process. The full edition opens it through SDL2_mixer, which mixes
// the sound clips over the music; velmar-nodx opens it through plain SDL audio for the music alone.
// Which of the two is settled by the sound-effects library linked into the program (SoundEffects.h).
// Whoever needs it first opens it; it closes when the last user lets go.
//
// While nothing sounds the output rests: SDL's audio thread would otherwise wake for every block
// of silence, even paused. Once RestSeconds have passed with no music sounding and no clip, the
// thread that opened the device closes it (never the audio thread: the close waits for it); the
// users keep their share, and whoever is about to sound calls Wake, which opens it again.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <stdexcept>

class QObject;

class TAudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TAudioDevice {
public:
    // Fixed output format: SDL converts to whatever the hardware takes.
    static constexpr int Rate = 44100;
    static constexpr int Channels = 2;
    static constexpr int Frames = 1024;
    // Long enough that clicking tile after tile keeps the output open between the clips, short
    // enough that a player who stops to think costs nothing.
    static constexpr int RestSeconds = 2;
    static constexpr int RestBlocks = RestSeconds * Rate / Frames;

    // Fills `frames` interleaved stereo frames; runs on the audio thread. Returns whether the
    // music may still sound; false once it only renders silence until its next command.
    using MusicSource = bool (*)(void* user, std::int16_t* samples, int frames);

    static TAudioDevice& Instance();

    // Opens the device for a new user, or counts one more; throws TAudioError with SDL's reason.
    void Acquire();
    // One user less; the last one closes the device.
    void Release();
    bool IsOpen() const { return users > 0; }
    // Whether the output is open now: false while it rests, and without users.
    bool OutputOpen() const { return outputOpen; }
    // Opens the output again if it rests, for something about to sound; throws TAudioError with
    // SDL's reason. Returns whether it had to.
    bool Wake();

    // Renders without a sound card, for the render comparison: while set, Acquire opens no device
    // and the caller takes the samples with Pull, as the audio thread would. Set it before the
    // first Acquire.
    void SetOffline(bool offline) { this->offline = offline; }
    void Pull(std::int16_t* samples, int frames);

    // The music rendered under the clips; nullptr for silence. Returns once the audio thread no
    // longer runs the previous source.
    void SetMusicSource(MusicSource source, void* user);
    // Silence, when `user` is the one rendering (another player may have taken over since).
    void ClearMusicSource(void* user);

    TAudioDevice(const TAudioDevice&) = delete;
    TAudioDevice& operator=(const TAudioDevice&) = delete;

private:
    TAudioDevice();
    ~TAudioDevice();
    static void Fill(void* self, std::uint8_t* stream, int bytes);
    // Open and close the device once SDL's audio is up; defined beside each edition's effects.
    // OpenOutput throws TAudioError with SDL's reason.
    void OpenOutput();
    void CloseOutput();
    // Whether a clip sounds; on the audio thread, beside each edition's effects.
    bool ClipsSound() const;
    // Closes the output if nothing has sounded since the audio thread asked for it.
    void Rest();

    int users = 0;
    bool offline = false;
    bool outputOpen = false;
    std::uint32_t device = 0;  // plain SDL device id (velmar-nodx)
    int mixChannels = 0;       // the mixer's channels, set again when it opens after a rest
    // Lives on the thread that opened the device; the audio thread's request to rest goes there.
    std::unique_ptr<QObject> owner;
    std::mutex sourceLock;
    MusicSource source = nullptr;
    void* sourceUser = nullptr;
    int silentBlocks = 0;  // under sourceLock
};

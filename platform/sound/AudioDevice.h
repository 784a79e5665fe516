// The one audio output of the process. The full edition opens it through SDL2_mixer, which mixes
// the sound clips over the music; velmar-nodx opens it through plain SDL audio for the music alone.
// Which of the two is settled by the sound-effects library linked into the program (SoundEffects.h).
// Whoever needs it first opens it; it closes when the last user lets go.
#pragma once

#include <cstdint>
#include <mutex>
#include <stdexcept>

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

    // Fills `frames` interleaved stereo frames; runs on the audio thread.
    using MusicSource = void (*)(void* user, std::int16_t* samples, int frames);

    static TAudioDevice& Instance();

    // Opens the device for a new user, or counts one more; throws TAudioError with SDL's reason.
    void Acquire();
    // One user less; the last one closes the device.
    void Release();
    bool IsOpen() const { return users > 0; }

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
    TAudioDevice() = default;
    static void Fill(void* self, std::uint8_t* stream, int bytes);
    // Open and close the device once SDL's audio is up; defined beside each edition's effects.
    // OpenOutput throws TAudioError with SDL's reason.
    void OpenOutput();
    void CloseOutput();

    int users = 0;
    bool offline = false;
    std::uint32_t device = 0;  // plain SDL device id (velmar-nodx)
    std::mutex sourceLock;
    MusicSource source = nullptr;
    void* sourceUser = nullptr;
};

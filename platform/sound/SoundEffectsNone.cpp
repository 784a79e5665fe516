// velmar-nodx's side of the seam: no sound effects, and the music opens the audio device through
// plain SDL audio, so that SDL2_mixer is not linked.
#include <SDL.h>

#include <string>

#include "platform/sound/AudioDevice.h"
#include "platform/sound/SoundEffects.h"

void TAudioDevice::OpenOutput()
{
    SDL_AudioSpec want{};
    want.freq = Rate;
    want.format = AUDIO_S16SYS;
    want.channels = Channels;
    want.samples = Frames;
    want.callback = &TAudioDevice::Fill;
    want.userdata = this;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (device == 0) throw TAudioError(std::string("No audio output: ") + SDL_GetError());
    SDL_PauseAudioDevice(device, 0);
}

void TAudioDevice::CloseOutput()
{
    SDL_CloseAudioDevice(device);
    device = 0;
}

bool TAudioDevice::ClipsSound() const { return false; }

namespace {

class TNoEffects final : public TSoundEffects {
public:
    bool Available() const override { return false; }
    void Open(const std::string&) override {}
    void Play(TSoundEffect) override {}
    bool Playing(TSoundEffect) const override { return false; }
};

}  // namespace

std::unique_ptr<TSoundEffects> MakeSoundEffects() { return std::make_unique<TNoEffects>(); }

// The full edition's side of the seam: SDL2_mixer opens the audio device, renders the music from
// its music hook and plays the three clips over it.
#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/sound/AudioDevice.h"
#include "platform/sound/SoundEffects.h"
#include "platform/sound/SoundLib.h"

void TAudioDevice::OpenOutput()
{
    // No format changes allowed: SDL converts, so the music always renders 16-bit stereo, and the
    // clips, converted to this format as they were loaded, stay valid when it opens after a rest.
    if (Mix_OpenAudioDevice(Rate, AUDIO_S16SYS, Channels, Frames, nullptr, 0) != 0)
        throw TAudioError(std::string("No audio output: ") + Mix_GetError());
    // Opening again gives the mixer its default channels: the clips' are set as they were.
    if (mixChannels > 0 && Mix_AllocateChannels(mixChannels) != mixChannels) {
        const std::string reason = Mix_GetError();
        Mix_CloseAudio();
        throw TAudioError("No audio output: " + reason);
    }
    Mix_HookMusic(&TAudioDevice::Fill, this);
}

void TAudioDevice::CloseOutput()
{
    mixChannels = Mix_AllocateChannels(-1);
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
}

bool TAudioDevice::ClipsSound() const { return Mix_Playing(-1) > 0; }

namespace {

class TMixerEffects final : public TSoundEffects {
public:
    bool Available() const override { return true; }
    void Open(const std::string& folder) override
    {
        clips.Open();
        clips.LoadClips(folder);
    }
    void Play(TSoundEffect effect) override
    {
        // An output that cannot open again after a rest (its sound server gone) leaves the clip
        // silent, as a device lost while open does; the next clip tries again.
        try {
            TAudioDevice::Instance().Wake();
        } catch (const TAudioError&) {
            return;
        }
        clips.Play(effect);
    }
    bool Playing(TSoundEffect effect) const override { return clips.Playing(effect); }

private:
    TSoundLib clips;
};

}  // namespace

std::unique_ptr<TSoundEffects> MakeSoundEffects() { return std::make_unique<TMixerEffects>(); }

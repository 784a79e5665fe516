// The sound effects, the one thing the two editions do differently. Each program links one of two
// small libraries that define MakeSoundEffects and how the audio device is opened: the full
// edition's plays the three clips over the music through SDL2_mixer; velmar-nodx's has no effects,
// its music opens the device through plain SDL audio and SDL2_mixer is not linked.
#pragma once

#include <memory>
#include <string>

// The clips by index.
enum TSoundEffect : int { sfSelect = 0, sfRemove = 1, sfRefuse = 2 };

class TSoundEffects {
public:
    virtual ~TSoundEffects() = default;

    // False in the music-only edition, whose form has no "Play sound effects" item.
    virtual bool Available() const = 0;
    // Opens the sound device and loads the clips from their files in `folder`; throws ESoundError
    // (platform/sound/SoundLib.h) when it cannot. Does nothing without effects.
    virtual void Open(const std::string& folder) = 0;
    // Stops and rewinds clip `effect` if it sounds, then plays it once, without waiting. A clip
    // the audio output cannot open for stays silent.
    virtual void Play(TSoundEffect effect) = 0;
    // Whether clip `effect` is sounding now.
    virtual bool Playing(TSoundEffect effect) const = 0;
};

// The effects of the edition this program is linked as.
std::unique_ptr<TSoundEffects> MakeSoundEffects();

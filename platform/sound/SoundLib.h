// The full edition's sound effects: a library of short clips, clip i played on mixer channel i.
// Playing a clip that still sounds starts it again from its beginning; different clips sound
// together. Only the full edition links this.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>

#include "platform/sound/SoundEffects.h"

struct Mix_Chunk;

class ESoundError : public std::runtime_error {
public:
    // `detail` says what the platform reported, for whoever wants more than the message.
    ESoundError(const std::string& message, std::string detail = {})
        : std::runtime_error(message), Detail(std::move(detail))
    {
    }
    std::string Detail;
};

class TSoundLib {
public:
    static constexpr int ClipCount = 3;
    // Far beyond a short clip: a RIFF chunk longer than this is refused before it is read.
    static constexpr std::uint64_t MaxClipBytes = 16u << 20;
    // The clips' files beside the program, in the order of TSoundEffect.
    static constexpr const char* ClipFiles[ClipCount] = {"selectil.wav", "enlever.wav", "impossib.wav"};

    TSoundLib() = default;
    ~TSoundLib();
    TSoundLib(const TSoundLib&) = delete;
    TSoundLib& operator=(const TSoundLib&) = delete;

    // Opens the audio device with a channel per clip. Throws ESoundError "Failed to Create
    // DirectSound" when there is no device, "Failed to set directsound copoperative level" when
    // the channels cannot be set up.
    void Open();
    // Frees the clips and lets go of the device.
    void Close();
    bool IsOpen() const { return opened; }

    // Clip `index` from WAV data in memory (any rate; the mixer converts it).
    void LoadClip(int index, std::span<const std::uint8_t> wav);
    // The three clips from their files in `folder`.
    void LoadClips(const std::string& folder);

    // Stops and rewinds clip `index` if it sounds, then plays it once, without waiting. An output
    // resting after a silence opens again first; when it cannot, ESoundError "Failed to Create
    // DirectSound", as at Open.
    void Play(int index);
    // Whether clip `index` is sounding now.
    bool Playing(int index) const;

private:
    void Check(int index, const char* what) const;

    bool opened = false;
    Mix_Chunk* clips[ClipCount] = {};
};

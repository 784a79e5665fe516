/*
 * Plays short WAV clips through SDL_mixer on the shared TAudioDevice. Open acquires the device and
 * reserves the channels, LoadClips reads the files and hands their bytes to LoadClip, and Play
 * starts a loaded clip. LoadClip and Play pass through Check first, which throws or wakes the
 * output. Close frees the clips and gives back what Open acquired.
 */
#include "platform/sound/SoundLib.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "platform/sound/AudioDevice.h"

TSoundLib::~TSoundLib() { Close(); }

namespace {

// The device's failure as its creation reports it, whether at the open or after a rest.
template <typename Step>
void CreateDevice(Step step)
{
    // Open and Check share this translation, so both fail with the same message; the TAudioError
    // text goes into the detail.
    try {
        step(TAudioDevice::Instance());
    } catch (const TAudioError& e) {
        throw ESoundError("Failed to Create DirectSound", e.what());
    }
}

}  // namespace

void TSoundLib::Open()
{
    if (opened) return;
    CreateDevice([](TAudioDevice& device) { device.Acquire(); });
    if (Mix_AllocateChannels(ClipCount) < ClipCount) {
        // Copied before Release, because later SDL calls can change the text Mix_GetError points
        // to. Release must happen here: opened is still false, so Close would do nothing.
        const std::string reason = Mix_GetError();
        TAudioDevice::Instance().Release();
        throw ESoundError("Failed to set directsound copoperative level", reason);
    }
    opened = true;
}

void TSoundLib::Close()
{
    if (!opened) return;
    // A resting mixer has no channels to halt.
    if (TAudioDevice::Instance().OutputOpen()) Mix_HaltChannel(-1);
    for (Mix_Chunk*& clip : clips) {
        if (clip) Mix_FreeChunk(clip);
        clip = nullptr;
    }
    TAudioDevice::Instance().Release();
    opened = false;
}

void TSoundLib::Check(int index, const char* what) const
{
    // Both tests come before the wake, so a refused request does not open a resting output, and
    // callers may index clips and ClipFiles once Check returns.
    if (!opened) throw ESoundError(std::string("The sound effects cannot be ") + what + ": no sound device.");
    if (index < 0 || index >= ClipCount) throw ESoundError("There is no sound effect " + std::to_string(index) + ".");
    // The mixer loads and plays only while its output is open.
    CreateDevice([](TAudioDevice& device) { device.Wake(); });
}

void TSoundLib::LoadClip(int index, std::span<const std::uint8_t> wav)
{
    Check(index, "loaded");
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
    // The 1 makes the mixer close rw, even when loading fails. The old clip is replaced only after
    // this succeeds, so a failed load keeps it.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (chunk == nullptr)
        throw ESoundError(std::string("The sound effect ") + ClipFiles[index] + " cannot be loaded: " + Mix_GetError());
    Mix_HaltChannel(index);
    if (clips[index]) Mix_FreeChunk(clips[index]);
    clips[index] = chunk;
}

void TSoundLib::LoadClips(const std::string& folder)
{
    for (int i = 0; i < ClipCount; ++i) {
        std::string path = folder;
        if (!path.empty() && path.back() != '/') path += '/';
        path += ClipFiles[i];
        std::ifstream in(path, std::ios::binary);
        if (!in)
            throw ESoundError(std::string("The sound effect ") + ClipFiles[i] + " cannot be found in " + folder + ".");
        // A clip is its RIFF chunk, as long as its first eight bytes say: what follows is not read.
        std::vector<std::uint8_t> bytes(8);
        in.read(reinterpret_cast<char*>(bytes.data()), 8);
        bytes.resize(static_cast<std::size_t>(in.gcount()));
        if (bytes.size() == 8 && std::equal(bytes.begin(), bytes.begin() + 4, "RIFF")) {
            // The size is little-endian and leaves out the first 8 bytes: hex 24 08 00 00 gives
            // 2084 + 8 = 2092. The top byte is widened so that its shift cannot reach an int's
            // sign bit.
            const std::uint64_t length =
                8 + (bytes[4] | bytes[5] << 8 | bytes[6] << 16 | std::uint64_t{bytes[7]} << 24);
            if (length > MaxClipBytes)
                throw ESoundError(std::string("The sound effect ") + ClipFiles[i] +
                                  " cannot be loaded: it is too large.");
            bytes.resize(length);
            in.read(reinterpret_cast<char*>(bytes.data()) + 8, static_cast<std::streamsize>(length - 8));
            // A file that ends early is cut to the bytes really read.
            bytes.resize(8 + static_cast<std::size_t>(in.gcount()));
        }
        LoadClip(i, bytes);
    }
}

void TSoundLib::Play(int index)
{
    Check(index, "played");
    if (clips[index] == nullptr)
        throw ESoundError(std::string("The sound effect ") + ClipFiles[index] + " is not loaded.");
    Mix_HaltChannel(index);
    if (Mix_PlayChannel(index, clips[index], 0) != index)
        throw ESoundError(std::string("The sound effect ") + ClipFiles[index] + " cannot be played: " + Mix_GetError());
}

bool TSoundLib::Playing(int index) const
{
    // Asking does not wake a resting output, which counts as silence.
    if (!opened || index < 0 || index >= ClipCount || !TAudioDevice::Instance().OutputOpen()) return false;
    return Mix_Playing(index) != 0;
}

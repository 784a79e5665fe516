#include "platform/sound/AudioDevice.h"

#include <SDL.h>

#include <cstring>
#include <string>

TAudioDevice& TAudioDevice::Instance()
{
    static TAudioDevice device;
    return device;
}

void TAudioDevice::Fill(void* self, std::uint8_t* stream, int bytes)
{
    const int frames = bytes / static_cast<int>(Channels * sizeof(std::int16_t));
    static_cast<TAudioDevice*>(self)->Pull(reinterpret_cast<std::int16_t*>(stream), frames);
}

void TAudioDevice::Pull(std::int16_t* samples, int frames)
{
    std::lock_guard guard(sourceLock);
    if (source == nullptr) {
        std::memset(samples, 0, static_cast<std::size_t>(frames) * Channels * sizeof(std::int16_t));
        return;
    }
    source(sourceUser, samples, frames);
}

void TAudioDevice::Acquire()
{
    if (users > 0 || offline) {
        ++users;
        return;
    }
    // SDL would otherwise catch SIGINT and SIGTERM for an event queue nobody reads, and the
    // program could no longer be ended by a log-out or `kill`.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw TAudioError(std::string("No audio output: ") + SDL_GetError());
    try {
        OpenOutput();
    } catch (const TAudioError&) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw;
    }
    users = 1;
}

void TAudioDevice::Release()
{
    if (users == 0 || --users > 0 || offline) return;
    CloseOutput();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void TAudioDevice::SetMusicSource(MusicSource newSource, void* user)
{
    // The audio thread holds the lock while it renders, so once we have it the old source is idle.
    std::lock_guard guard(sourceLock);
    source = newSource;
    sourceUser = user;
}

void TAudioDevice::ClearMusicSource(void* user)
{
    std::lock_guard guard(sourceLock);
    if (sourceUser != user) return;
    source = nullptr;
    sourceUser = nullptr;
}

#include "platform/sound/AudioDevice.h"

#include <SDL.h>

#include <QMetaObject>
#include <QObject>

#include <cstring>
#include <string>

TAudioDevice& TAudioDevice::Instance()
{
    static TAudioDevice device;
    return device;
}

TAudioDevice::TAudioDevice() = default;
TAudioDevice::~TAudioDevice() = default;

void TAudioDevice::Fill(void* self, std::uint8_t* stream, int bytes)
{
    const int frames = bytes / static_cast<int>(Channels * sizeof(std::int16_t));
    static_cast<TAudioDevice*>(self)->Pull(reinterpret_cast<std::int16_t*>(stream), frames);
}

void TAudioDevice::Pull(std::int16_t* samples, int frames)
{
    std::lock_guard guard(sourceLock);
    bool sounds = false;
    if (source == nullptr)
        std::memset(samples, 0, static_cast<std::size_t>(frames) * Channels * sizeof(std::int16_t));
    else
        sounds = source(sourceUser, samples, frames);
    if (sounds || (!offline && ClipsSound())) {
        silentBlocks = 0;
        return;
    }
    // Asked once per silence; the owner's thread looks again before it closes.
    if (++silentBlocks == RestBlocks && owner)
        QMetaObject::invokeMethod(
            owner.get(), [this] { Rest(); }, Qt::QueuedConnection);
}

void TAudioDevice::Acquire()
{
    if (users > 0) {
        Wake();
        ++users;
        return;
    }
    if (!offline) {
        // SDL would otherwise catch SIGINT and SIGTERM for an event queue nobody reads, and the
        // program could no longer be ended by a log-out or `kill`.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            throw TAudioError(std::string("No audio output: ") + SDL_GetError());
        try {
            OpenOutput();
        } catch (const TAudioError&) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            throw;
        }
    }
    {
        std::lock_guard guard(sourceLock);
        owner = std::make_unique<QObject>();
        silentBlocks = 0;
    }
    outputOpen = true;
    users = 1;
}

bool TAudioDevice::Wake()
{
    {
        // A rest asked for before this call finds the count started again, and keeps the output.
        std::lock_guard guard(sourceLock);
        silentBlocks = 0;
    }
    if (users == 0 || outputOpen) return false;
    if (!offline) OpenOutput();
    outputOpen = true;
    return true;
}

void TAudioDevice::Rest()
{
    if (!outputOpen) return;
    {
        std::lock_guard guard(sourceLock);
        if (silentBlocks < RestBlocks) return;
    }
    // Not under the lock: the close waits for the audio thread, which may be waiting for it.
    if (!offline) CloseOutput();
    outputOpen = false;
}

void TAudioDevice::Release()
{
    if (users == 0 || --users > 0) return;
    if (outputOpen && !offline) CloseOutput();
    outputOpen = false;
    mixChannels = 0;
    {
        // A rest asked for meanwhile concerns a device that is gone.
        std::lock_guard guard(sourceLock);
        owner.reset();
    }
    if (!offline) SDL_QuitSubSystem(SDL_INIT_AUDIO);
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

#include "board/BoardHost.h"

#include <chrono>

std::uint32_t BoardPlatform::RandomSeed()
{
    // Two deals within one clock step must still differ, hence the counter.
    static std::uint32_t calls = 0;
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint32_t>(now) ^ static_cast<std::uint32_t>(now >> 32) ^ (++calls * 0x9E3779B9u);
}

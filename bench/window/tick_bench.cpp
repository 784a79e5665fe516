// One clock tick of the main window while a game waits: what the window adds to a bare timer's
// wake-up, a hundred times a second. Warm: tick after tick, as the loop below runs them. Cold: the
// caches filled with other work between two ticks, as ten milliseconds of sleep on a busy machine
// leave them; this is the figure the idle CPU follows.
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "window/TVelmar.h"

namespace {

TVelmar* window = nullptr;

void BM_TickWarm(benchmark::State& state)
{
    for (auto _ : state)
        window->TimerTick();
}

// Runs `work` after each filling of the caches with other work (larger than the last-level cache).
template <typename F>
void Cold(benchmark::State& state, F work)
{
    std::vector<char> other(64u << 20, 1);
    unsigned sum = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < other.size(); i += 64)
            sum += static_cast<unsigned>(++other[i]);
        state.ResumeTiming();
        work();
    }
    benchmark::DoNotOptimize(sum);
}

void BM_TickCold(benchmark::State& state)
{
    Cold(state, [] { window->TimerTick(); });
}

// The yardstick of the cold figure: the pause and the resume of the timing alone.
void BM_NothingCold(benchmark::State& state)
{
    Cold(state, [] {});
}

BENCHMARK(BM_TickWarm);
BENCHMARK(BM_TickCold)->Iterations(300);
BENCHMARK(BM_NothingCold)->Iterations(300);

}  // namespace

int main(int argc, char** argv)
{
    // A window of its own settings, music off, on no screen and no sound device.
    QTemporaryDir config;
    qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    QFile ini(config.filePath(QStringLiteral("Velmar.ini")));
    if (!ini.open(QIODevice::WriteOnly)) return 1;
    ini.write("[Velmar]\nPlayMusic=0\nStartMusic=0\n");
    ini.close();
    QApplication app(argc, argv);
    auto game = std::make_unique<TVelmar>();
    game->Timer.stop();
    game->show();
    QApplication::processEvents();
    window = game.get();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

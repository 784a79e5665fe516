// What the music costs the audio thread: the first ten seconds of each of our pieces pulled block
// by block from the audio device, as its thread pulls them, with the game's synthesiser and with
// FluidSynth's own settings beside it. "core%" is the share of one core that playing the piece
// in real time takes (the device's wake-ups and SDL's own work not included).
#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/sound/AudioDevice.h"
#include "platform/sound/MediaPlayer.h"

namespace {

constexpr int Seconds = 10;

void RenderPiece(benchmark::State& state, const char* piece, bool fullSynth)
{
    TAudioDevice& device = TAudioDevice::Instance();
    device.SetOffline(true);
    TMediaPlayer media;
    media.FullSynth = fullSynth;
    media.FileName = std::string(VELMAR_RESOURCES) + "/" + piece;
    std::vector<std::int16_t> block(TAudioDevice::Frames * TAudioDevice::Channels);
    const int blocks = Seconds * TAudioDevice::Rate / TAudioDevice::Frames;
    for (auto _ : state) {
        state.PauseTiming();
        media.Open();
        media.Play();
        state.ResumeTiming();
        for (int b = 0; b < blocks; ++b)
            device.Pull(block.data(), TAudioDevice::Frames);
        benchmark::DoNotOptimize(block.data());
        state.PauseTiming();
        media.Close();
        state.ResumeTiming();
    }
    const double audio = double(blocks) * TAudioDevice::Frames / TAudioDevice::Rate;
    // CPU seconds per second of music, in percent: the inverse of a rate of audio/100 seconds.
    state.counters["core%"] =
        benchmark::Counter(audio / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    device.SetOffline(false);
}

void BM_Game(benchmark::State& state, const char* piece) { RenderPiece(state, piece, false); }
void BM_FluidDefaults(benchmark::State& state, const char* piece) { RenderPiece(state, piece, true); }

#define PIECE(name)                                                                                         \
    BENCHMARK_CAPTURE(BM_Game, name, #name ".mid")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime(); \
    BENCHMARK_CAPTURE(BM_FluidDefaults, name, #name ".mid")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
PIECE(ferral)
PIECE(gokuraku)
PIECE(velmar)
PIECE(gisors)

}  // namespace

int main(int argc, char** argv)
{
    // The player reports to its owner through queued calls.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}

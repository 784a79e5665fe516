/*
 * Times the painter on a dealt board: a full redraw, single tiles and a texture change, with a
 * plain background copy to compare against. Each benchmark builds its own Scene before the timed
 * loop, so dealing and picture setup are not counted.
 */
#include "board/GameState.h"
#include "board/NullBoardHost.h"
#include "draw/DrawHost.h"
#include "draw/Painter.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// A dealt Traditional board over a noisy background and tileset.
struct Scene {
    Scene()
    {
        game.BoardNumber = bnTraditional;
        game.ResetGame();
        // The fixed seed gives the same noise on every run, which keeps timings comparable.
        std::mt19937 rng(5);
        QImage set(369, 567, QImage::Format_RGB32);
        for (int y = 0; y < set.height(); ++y)
            for (int x = 0; x < set.width(); ++x)
                set.setPixel(x, y, 0xFF000000u | (rng() & 0xFFFFFFu));
        painter.PaiBuffer.Assign(set);
        painter.ImageFond.Image().fill(0xFF336699);
        painter.ChangeTexture();
        painter.FullRedraw();
    }
    // Declaration order matters: game is built from host, and painter from game and drawHost, so
    // each must follow what it refers to.
    NullBoardHost host{4242};
    GameState game{host};
    DrawHost drawHost;
    Painter painter{game, drawHost};
};

// The yardstick: one plain copy of a whole board picture.
void BM_Copy704x468(benchmark::State& state)
{
    Scene s;
    for (auto _ : state) {
        s.painter.Buffer.canvas().CopyMode = TCopyMode::cmSrcCopy;
        s.painter.Buffer.canvas().Draw(0, 0, s.painter.ImageFond);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Copy704x468);

void BM_FullRedraw_Traditional(benchmark::State& state)
{
    Scene s;
    for (auto _ : state) {
        s.painter.FullRedraw();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRedraw_Traditional);

void BM_RedrawTile_Traditional(benchmark::State& state)
{
    Scene s;
    int n = 1;
    for (auto _ : state) {
        s.painter.RedrawTile(n);
        benchmark::ClobberMemory();
        // Walks tiles 1 to TilesLeft and starts over, averaging the cost over the whole board.
        n = n == s.game.TilesLeft ? 1 : n + 1;
    }
}
BENCHMARK(BM_RedrawTile_Traditional);

void BM_ChangeTexture(benchmark::State& state)
{
    Scene s;
    for (auto _ : state) {
        s.painter.ChangeTexture();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ChangeTexture);

}  // namespace

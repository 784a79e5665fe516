#include <benchmark/benchmark.h>

#include "board/GameState.h"
#include "board/NullBoardHost.h"

namespace {
void BM_IsItFree_FullTraditional(benchmark::State& state) {
    NullBoardHost host(4242);
    GameState game(host);
    game.BoardNumber = bnTraditional;
    game.ResetGame();
    for (auto _ : state) {
        game.IsItFree();
        benchmark::DoNotOptimize(game.MovesLeft);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_IsItFree_FullTraditional);

// The clock's refresh at a tick where the board has not changed.
void BM_RefreshFreeList_Unchanged(benchmark::State& state) {
    NullBoardHost host(4242);
    GameState game(host);
    game.BoardNumber = bnTraditional;
    game.ResetGame();
    for (auto _ : state) {
        game.RefreshFreeList();
        benchmark::DoNotOptimize(game.MovesLeft);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RefreshFreeList_Unchanged);

void BM_Dispo_FullTraditional(benchmark::State& state) {
    NullBoardHost host(4242);
    GameState game(host);
    game.BoardNumber = bnTraditional;
    game.ResetGame();
    int n = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game.Dispo(n));
        n = n == 144 ? 1 : n + 1;
    }
}
BENCHMARK(BM_Dispo_FullTraditional);
}  // namespace

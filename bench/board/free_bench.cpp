#include <benchmark/benchmark.h>

#include "board/GameState.h"
#include "board/NullBoardHost.h"

namespace {
// The free list of a dealt Traditional board: rebuilt in full, or refreshed as the clock does at a
// tick where the board has not changed.
template <void (GameState::*Build)()>
void BM_FreeList(benchmark::State& state)
{
    NullBoardHost host(4242);
    GameState game(host);
    game.BoardNumber = bnTraditional;
    game.ResetGame();
    for (auto _ : state) {
        (game.*Build)();
        benchmark::DoNotOptimize(game.MovesLeft);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FreeList<&GameState::IsItFree>)->Name("BM_IsItFree_FullTraditional");
BENCHMARK(BM_FreeList<&GameState::RefreshFreeList>)->Name("BM_RefreshFreeList_Unchanged");

void BM_Dispo_FullTraditional(benchmark::State& state)
{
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

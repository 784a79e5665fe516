// The Rivers path over every pair of a fresh board, and the worst shuffle (101 passes).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "board/GameState.h"
#include "board/NullBoardHost.h"

namespace {

// Runs CanBeReached over every ordered pair of the tiles 1, 1 + step, ... still on the board;
// one item is one search.
void ReachAllPairs(benchmark::State& state, GameState& g, int step)
{
    std::vector<std::uint8_t> tiles;
    for (int n = 1; n <= 84; n += step)
        tiles.push_back(static_cast<std::uint8_t>(n));
    std::int64_t reached = 0;
    for (auto _ : state) {
        for (std::uint8_t a : tiles)
            for (std::uint8_t b : tiles)
                if (a != b) reached += g.CanBeReached(a, b);
        benchmark::DoNotOptimize(reached);
    }
    const auto n = static_cast<std::int64_t>(tiles.size());
    state.SetItemsProcessed(state.iterations() * n * (n - 1));
}

void BM_CanBeReachedFreshRivers(benchmark::State& state)
{
    NullBoardHost host(7);
    GameState g{host};
    g.NewArcadeMahjonggGame1Click();
    ReachAllPairs(state, g, 1);
}
BENCHMARK(BM_CanBeReachedFreshRivers);

// Every other tile gone: longer rays, more turns tried.
void BM_CanBeReachedHalfEmptyRivers(benchmark::State& state)
{
    NullBoardHost host(7);
    GameState g{host};
    g.NewArcadeMahjonggGame1Click();
    for (int n = 2; n <= 84; n += 2) {
        g.Board.Set(g.TilePos[n], 0);
        g.TilePos[n] = TCellPos{};
    }
    ReachAllPairs(state, g, 2);
}
BENCHMARK(BM_CanBeReachedHalfEmptyRivers);

// Two tiles left, one on the other: no arrangement opens it, so every shuffle makes 101 passes,
// each drawing over the whole grid until one of the two cells comes up.
void BM_ShuffleWorstCase(benchmark::State& state)
{
    NullBoardHost host(7);
    GameState g{host};
    g.CustomLayout[LayoutIndex(10, 10, 1)] = 1;
    g.CustomLayout[LayoutIndex(10, 10, 2)] = 1;
    g.BoardNumber = bnExternal;
    g.ResetGame();
    for (auto _ : state) {
        g.Shuffle1Click();
        benchmark::DoNotOptimize(g.MovesLeft);
    }
    state.SetLabel(g.MovesLeft == 0 ? "no move found" : "a move was found");
}
BENCHMARK(BM_ShuffleWorstCase)->Unit(benchmark::kMillisecond);

// A full Traditional board, the usual case: one pass is almost always enough.
void BM_ShuffleFullBoard(benchmark::State& state)
{
    NullBoardHost host(7);
    GameState g{host};
    g.ResetGame();
    for (auto _ : state) {
        g.Shuffle1Click();
        benchmark::DoNotOptimize(g.MovesLeft);
    }
}
BENCHMARK(BM_ShuffleFullBoard)->Unit(benchmark::kMicrosecond);

}  // namespace

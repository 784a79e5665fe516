// Small helpers shared by the rules tests and benchmarks: board checks and Rivers places.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/GameState.h"

namespace rules_test {

// The Rivers place of column index a (0..13) and row index b (0..5).
inline TCellPos RiversPlace(int a, int b) { return TCellPos{2 * a + 4, 2 * b + 5, 1}; }

// The cells that hold a tile.
inline std::set<std::tuple<int, int, int>> OccupiedCells(const GameState& g)
{
    std::set<std::tuple<int, int, int>> cells;
    for (int z = 1; z <= kLevels; ++z)
        for (int y = 1; y <= kRows; ++y)
            for (int x = 1; x <= kColumns; ++x)
                if (g.Board.At(x, y, z) != 0) cells.insert({x, y, z});
    return cells;
}

// Board and TilePos agree both ways, and TilesLeft counts the tiles on the board.
inline ::testing::AssertionResult Consistent(const GameState& g)
{
    int onBoard = 0;
    for (int z = 1; z <= kLevels; ++z)
        for (int y = 1; y <= kRows; ++y)
            for (int x = 1; x <= kColumns; ++x) {
                const int n = g.Board.At(x, y, z);
                if (n == 0) continue;
                ++onBoard;
                if (n > kTileCount || !(g.TilePos[n] == TCellPos{x, y, z}))
                    return ::testing::AssertionFailure()
                           << "cell (" << x << "," << y << "," << z << ") holds " << n << " whose position differs";
            }
    for (int n = 1; n <= kTileCount; ++n)
        if (g.TilePos[n].IsSet() && !g.OnBoard(n))
            return ::testing::AssertionFailure() << "tile " << n << " has a position but is not on its cell";
    if (onBoard != g.TilesLeft)
        return ::testing::AssertionFailure()
               << "TilesLeft " << int(g.TilesLeft) << " but " << onBoard << " on the board";
    return ::testing::AssertionSuccess();
}

// Puts tile n (or any nonzero filler value without a position when n > 144) on (x, y, z).
inline void Put(GameState& g, int n, int x, int y, int z = 1)
{
    g.Board.Set(x, y, z, static_cast<std::uint8_t>(n));
    if (n >= 1 && n <= kTileCount) g.TilePos[n] = TCellPos{x, y, z};
}

// Takes tile n off the board without a removal (no history, no count).
inline void Lift(GameState& g, int n)
{
    g.Board.Set(g.TilePos[n], 0);
    g.TilePos[n] = TCellPos{};
}

// A custom layout with anchors at the given cells.
inline TLayoutGrid LayoutWith(const std::vector<TCellPos>& anchors)
{
    TLayoutGrid grid{};
    for (const TCellPos& p : anchors)
        grid[LayoutIndex(p.X, p.Y, p.Z)] = 1;
    return grid;
}

// The pairs the selection operations would remove now: free tiles of one group, joined by a path
// in a Rivers game. Each pair is (first selection, second selection).
inline std::vector<std::pair<std::uint8_t, std::uint8_t>> Moves(GameState& g)
{
    std::vector<std::pair<std::uint8_t, std::uint8_t>> moves;
    std::vector<std::uint8_t> candidates;
    if (g.RiversMode) {
        for (int n = 1; n <= kTileCount; ++n)
            if (g.OnBoard(n)) candidates.push_back(static_cast<std::uint8_t>(n));
    } else {
        g.IsItFree();
        candidates.assign(g.FreeList.begin() + 1, g.FreeList.begin() + 1 + g.FreeCount);
    }
    for (std::size_t i = 0; i < candidates.size(); ++i)
        for (std::size_t j = i + 1; j < candidates.size(); ++j) {
            const std::uint8_t a = candidates[i], b = candidates[j];
            if (MatchGroup(a) != MatchGroup(b)) continue;
            if (g.RiversMode && !g.CanBeReached(b, a)) continue;
            moves.push_back({a, b});
        }
    return moves;
}

// Selects the two tiles one after the other, each followed by the pair step, as two clicks do.
inline void Play(GameState& g, std::pair<std::uint8_t, std::uint8_t> pair)
{
    g.SelectTile(plOne, pair.first);
    g.CheckPair(plOne);
    g.SelectTile(plOne, pair.second);
    g.CheckPair(plOne);
}

// Removes the first available pair; false when there is none.
inline bool PlayFirstMove(GameState& g)
{
    const auto moves = Moves(g);
    if (moves.empty()) return false;
    Play(g, moves.front());
    return true;
}

}  // namespace rules_test

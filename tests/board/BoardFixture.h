// A game over a recording host, with helpers to lay tiles by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "board/GameState.h"
#include "tests/board/FakeHost.h"

using Calls = std::vector<std::string>;

class BoardTest : public ::testing::Test {
protected:
    FakeHost host;
    GameState game{host};

    // An empty board of a running solitaire game.
    void EmptyBoard()
    {
        game.Board.Clear();
        game.TilePos.fill(TCellPos{});
        game.TilesLeft = 0;
        game.TilesDealt = 0;
        game.Stopped = false;
        game.Paused = false;
        game.BoardCleared = false;
        game.RiversMode = false;
        game.TwoPlayerMode = false;
        game.EditorMode = false;
        game.ClearSelections();
        game.HintIndex = 0;
    }

    // Lays tile n at (x, y, z) in both tables and counts it on the board.
    void Place(int n, int x, int y, int z)
    {
        game.Board.Set(x, y, z, static_cast<std::uint8_t>(n));
        game.TilePos[n] = {x, y, z};
        ++game.TilesLeft;
        game.TilesDealt = game.TilesLeft;
    }

    // Takes tile n off the board by hand.
    void Lift(int n)
    {
        game.Board.Set(game.TilePos[n], 0);
        game.TilePos[n] = TCellPos{};
        --game.TilesLeft;
    }

    // The first pair of neighbouring free-list entries of one group (IsItFree must have run).
    std::pair<int, int> FirstFreePair() const
    {
        for (int i = 1; i < game.FreeCount; ++i)
            if (MatchGroup(game.FreeList[i]) == MatchGroup(game.FreeList[i + 1]))
                return {game.FreeList[i], game.FreeList[i + 1]};
        ADD_FAILURE() << "no pair is free";
        return {0, 0};
    }

    // Lays the tiles far apart on level 1, so each is free.
    void PlaceApart(const std::vector<int>& tiles)
    {
        int i = 0;
        for (int n : tiles) {
            Place(n, 2 + 4 * (i % 8), 2 + 4 * (i / 8), 1);
            ++i;
        }
    }
};

// A game over a recording host, with helpers to lay tiles by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/GameState.h"
#include "tests/board/FakeHost.h"

using Calls = std::vector<std::string>;

class BoardTest : public ::testing::Test {
protected:
    FakeHost host;
    GameState game{host};

    // An empty board of a running solitaire game.
    void EmptyBoard() {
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
        game.P1First = game.P1Second = game.P2First = game.P2Second = 0;
        game.HintTile1 = game.HintTile2 = 0;
        game.HintIndex = 0;
    }

    // Lays tile n at (x, y, z) in both tables and counts it on the board.
    void Place(int n, int x, int y, int z) {
        game.Board.Set(x, y, z, static_cast<std::uint8_t>(n));
        game.TilePos[n] = {x, y, z};
        ++game.TilesLeft;
        game.TilesDealt = game.TilesLeft;
    }

    // Lays the tiles far apart on level 1, so each is free.
    void PlaceApart(const std::vector<int>& tiles) {
        int i = 0;
        for (int n : tiles) {
            Place(n, 2 + 4 * (i % 8), 2 + 4 * (i / 8), 1);
            ++i;
        }
    }
};

/*
 * Keeps the helpers that dealing, rules and clock share. Board maps a cell to its tile and TilePos
 * a tile to its cell; PlaceTile writes both, and OnBoard accepts a tile only when the two agree.
 */
#include "board/GameState.h"

#include "board/Layouts.h"

GameState::GameState(BoardHost& host) : GameState(host, host, host, host, host) {}

GameState::GameState(BoardView& view, BoardSounds& sounds, BoardStatus& status, BoardInput& input,
                     BoardPlatform& platform)
    : View(view), Sounds(sounds), Status(status), Input(input), Platform(platform)
{
}

bool GameState::OnBoard(int n) const
{
    if (n < 1 || n > kTileCount) return false;
    const TCellPos& p = TilePos[n];
    return p.IsSet() && Board.At(p) == n;
}

const TLayoutGrid& GameState::LayoutOf(std::int32_t boardNumber) const
{
    if (boardNumber == bnExternal) return CustomLayout;
    const TLayoutGrid* grid = BuiltInLayout(boardNumber);
    return grid ? *grid : TraditionalLayout;
}

void GameState::Randomize() { Rng.seed(Platform.RandomSeed()); }

int GameState::Random(int k)
{
    // The distribution needs an upper bound of at least 0; Random(14) yields 0 to 13.
    if (k <= 1) return 0;
    return std::uniform_int_distribution<int>(0, k - 1)(Rng);
}

void GameState::PlaceTile(int n, int x, int y, int z)
{
    Board.Set(x, y, z, static_cast<std::uint8_t>(n));
    TilePos[n] = {x, y, z};
}

void GameState::ClearTilePos() { TilePos.fill(TCellPos{}); }

// The free-tile rule, the free list with the moves count, and the hint.
#include "board/GameState.h"

bool GameState::FreeByRule(int x, int y, int z) const
{
    // Anchors whose squares touch the tile's left or right edge on its own level.
    const bool left = (Board.Near(x - 2, y - 1, z) | Board.Near(x - 2, y, z) | Board.Near(x - 2, y + 1, z)) != 0;
    const bool right = (Board.Near(x + 2, y - 1, z) | Board.Near(x + 2, y, z) | Board.Near(x + 2, y + 1, z)) != 0;
    if (left && right) return false;
    if (z == kLevels) return true;
    // Anchors whose squares overlap it on the level above.
    for (int dy = -1; dy <= 1; ++dy)
        if ((Board.Near(x - 1, y + dy, z + 1) | Board.Near(x, y + dy, z + 1) | Board.Near(x + 1, y + dy, z + 1)) != 0)
            return false;
    return true;
}

bool GameState::Dispo(int n) const
{
    if (!OnBoard(n)) return false;
    if (RiversMode || EditorMode) return true;
    const TCellPos& p = TilePos[n];
    return FreeByRule(p.X, p.Y, p.Z);
}

void GameState::IsItFree()
{
    FreeCount = 0;
    MovesLeft = 0;
    for (int n = 1; n <= kTileCount; ++n) {
        if (!OnBoard(n)) continue;
        const TCellPos& p = TilePos[n];
        if (FreeByRule(p.X, p.Y, p.Z)) FreeList[++FreeCount] = static_cast<std::uint8_t>(n);
    }
    for (int i = 1; i < FreeCount; ++i)
        if (MatchGroup(FreeList[i]) == MatchGroup(FreeList[i + 1])) ++MovesLeft;
}

// On the clock's path: kept with the rest of the tick (see TVelmar::TimerTick).
[[gnu::hot]] void GameState::RefreshFreeList()
{
    if (Board.Version() == FreeListVersion) return;
    IsItFree();
    FreeListVersion = Board.Version();
}

void GameState::Hint()
{
    if (RiversMode || TwoPlayerMode || !InPlay() || MovesLeft == 0) return;
    HintTile1 = 0;
    HintTile2 = 0;
    IsItFree();
    if (FreeCount < 2 || MovesLeft == 0) return;
    HintIndex = static_cast<std::uint8_t>(HintIndex % MovesLeft + 1);
    int pairs = 0;
    for (int i = 1; i < FreeCount; ++i) {
        if (MatchGroup(FreeList[i]) != MatchGroup(FreeList[i + 1])) continue;
        if (++pairs == HintIndex) {
            HintTile1 = FreeList[i];
            HintTile2 = FreeList[i + 1];
            break;
        }
    }
    Malus += 40;
    View.FullRedraw();
}

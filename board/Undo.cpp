// Undo, restart and shuffle: changes to a game in progress that deal no new one.
#include "board/GameState.h"

#include <utility>

namespace {

constexpr int kMaxShufflePasses = 101;
constexpr std::int32_t kShuffleMalusPerMove = 10;

}  // namespace

bool GameState::CanUndo() const
{
    return InPlay() && !EditorMode && !TwoPlayerMode && TilesLeft != 0 && TilesLeft < TilesDealt;
}

void GameState::Back()
{
    if (!CanUndo()) return;
    GoBack();
}

void GameState::GoBack()
{
    if (TwoPlayerMode || EditorMode) return;
    // Never read back an entry this game did not write.
    if (TilesLeft + 2 > TilesDealt) return;
    // The count goes up first so that the indices match those RemovePair used: from 140 left, l
    // becomes 142 and the pair lies in entries 3 and 4.
    TilesLeft = static_cast<std::uint8_t>(TilesLeft + 2);
    const int l = TilesLeft;
    P1First = 0;
    P1Second = 0;
    HintTile1 = 0;
    HintTile2 = 0;
    for (int index : {145 - l, 146 - l}) {
        const THistoryEntry& e = History[index];
        TilePos[e.Tile] = TCellPos{e.X, e.Y, e.Z};
        Board.Set(e.X, e.Y, e.Z, e.Tile);
    }
    View.FullRedraw();
}

void GameState::Restart()
{
    // Also keeps the loop below finite: in a two-player game or the editor GoBack returns without
    // raising TilesLeft.
    if (!CanUndo()) return;
    View.ClearColoredTile();
    while (TilesLeft + 2 <= TilesDealt)
        GoBack();
    PlaySeconds = 0;
    Malus = 0;
    PausedMs = 0;
    StartTick = Platform.TickCount();
    Status.ShowMessage("Game restarted.");
}

void GameState::Shuffle1Click()
{
    if (!InPlay()) return;
    for (int pass = 0; pass < kMaxShufflePasses; ++pass) {
        for (int x = 1; x <= kColumns; ++x) {
            for (int y = 1; y <= kRows; ++y) {
                for (int z = 1; z <= kLevels; ++z) {
                    const std::uint8_t t = Board.At(x, y, z);
                    if (t == 0) continue;
                    // Draws over the whole grid until an occupied cell comes up; t itself may.
                    int rx, ry, rz;
                    // Ends because at least t's own cell is occupied. If that cell is drawn, u
                    // equals t and the swap changes nothing.
                    do {
                        rx = Random(kColumns) + 1;
                        ry = Random(kRows) + 1;
                        rz = Random(kLevels) + 1;
                    } while (Board.At(rx, ry, rz) == 0);
                    const std::uint8_t u = Board.At(rx, ry, rz);
                    // TilePos and Board must change together, or OnBoard would stop recognizing
                    // the tiles.
                    std::swap(TilePos[t], TilePos[u]);
                    Board.Set(rx, ry, rz, t);
                    Board.Set(x, y, z, u);
                }
            }
        }
        // MovesLeft is stale after the swaps, so it is recounted before deciding on another pass.
        IsItFree();
        if (MovesLeft > 0) break;
    }
    ClearSelections();
    if (MovesLeft > 0) Status.ShowMessage("Tiles shuffled.");
    // Each move now available costs 10 penalty seconds: 3 moves add 30. A shuffle that finds none
    // adds nothing.
    Malus += kShuffleMalusPerMove * MovesLeft;
    View.FullRedraw();
    View.RepaintWindow();
    Platform.ProcessMessages();
}

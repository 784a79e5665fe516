// Selection of tiles and removal of pairs, for the mouse and for each keyboard player.
#include "board/GameState.h"

void GameState::ChoisitPai(TPoint point, std::int32_t column, std::int32_t row, TMouseButton button)
{
    View.ClearRepaintHallPanel();
    if (EditorMode) {
        Input.EditorClick(point, column, row, button);
        return;
    }
    if (column >= 0 && column <= kColumns && row >= 0 && row <= kRows && point.X >= 0 && point.Y >= 0) {
        const std::uint8_t t = View.PickMapAt(point.X / 3, point.Y / 3);
        if (t != 0) SelectTile(plOne, t);
    }
    CheckPair(plOne);
}

void GameState::SelectTile(TPlayer p, std::uint8_t t)
{
    std::uint8_t& first = First(p);
    std::uint8_t& second = Second(p);
    if (first == 0) {
        first = t;
        if (Dispo(t)) {
            Sounds.SonOK(t);
        } else {
            first = 0;
            Sounds.SonBip();
        }
        return;
    }
    const std::uint8_t kept = second;
    second = t;
    if (Dispo(t)) {
        if (p == plOne)
            TestStile2();
        else
            TestStile4();
    } else {
        second = kept;
        Sounds.SonBip();
    }
}

void GameState::TestStile2() { TestStile(plOne); }

void GameState::TestStile4() { TestStile(plTwo); }

void GameState::TestStile(TPlayer p)
{
    std::uint8_t& first = First(p);
    std::uint8_t& second = Second(p);
    if (second == first) {
        const std::uint8_t t = first;
        first = 0;
        second = 0;
        Sounds.SonOK(t);
    } else {
        Sounds.SonOK(second);
    }
}

void GameState::CheckPair(TPlayer p)
{
    std::uint8_t& first = First(p);
    std::uint8_t& second = Second(p);
    if (first == 0 || second == 0) return;
    if (MatchGroup(first) != MatchGroup(second) || (RiversMode && !CanBeReached(second, first))) {
        const std::uint8_t old = first;
        first = second;
        second = 0;
        View.RedrawTile(old);
        return;
    }
    const std::uint8_t before = TilesLeft;
    RemovePair(p);
    if (TilesLeft == before) return;  // nothing was removed
    if (TwoPlayerMode) PlayerScore[p] += 100;
    Sounds.SonRemove();
}

void GameState::RemovePair(TPlayer p)
{
    std::uint8_t& first = First(p);
    std::uint8_t& second = Second(p);
    const std::uint8_t f = first;
    const std::uint8_t s = second;
    const int l = TilesLeft;
    // Only two different tiles on the board can go, and the history must have room for them.
    if (f == s || !OnBoard(f) || !OnBoard(s) || l < 2 || l > kTileCount) {
        first = 0;
        second = 0;
        return;
    }

    History[145 - l] = {f, TilePos[f].X, TilePos[f].Y, TilePos[f].Z};
    History[146 - l] = {s, TilePos[s].X, TilePos[s].Y, TilePos[s].Z};
    first = 0;
    second = 0;
    // The cell is cleared before the repaint and the position after it.
    for (const std::uint8_t t : {f, s}) {
        Board.Set(TilePos[t], 0);
        View.RedrawTile(t);
        TilePos[t] = TCellPos{};
    }
    TilesLeft = static_cast<std::uint8_t>(l - 2);

    // The other player may have held one of these tiles; that selection goes with the tile.
    const TPlayer other = p == plOne ? plTwo : plOne;
    for (std::uint8_t* sel : {&First(other), &Second(other)})
        if (*sel == f || *sel == s) *sel = 0;
}

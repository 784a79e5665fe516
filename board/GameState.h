// The state of one game and the rules that change it. One object, owned by the main window; the
// drawing, window and records code read and write its public fields directly.
#pragma once

#include <array>
#include <cstdint>
#include <random>

#include "board/Board.h"
#include "board/BoardHost.h"
#include "board/Tiles.h"

class GameState {
public:
    // Starts as the program does: empty board, TilesLeft 144, no game running (Stopped), layout 1.
    explicit GameState(BoardHost& host);
    // The same, with each concern's calls going to its own host.
    GameState(BoardView& view, BoardSounds& sounds, BoardStatus& status, BoardInput& input, BoardPlatform& platform);
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    // ---------------------------------------------------------------- board, tiles, history
    TBoard Board;
    // Anchor of each tile, indexed 1..144 (entry 0 unused); (0, 0, 0) while the tile is off the board.
    std::array<TCellPos, kTileCount + 1> TilePos{};
    // Undo stack, indexed 1..144 (entry 0 unused). The pair removed while L tiles were on the board
    // lies in entries 145 - L (selected first) and 146 - L.
    std::array<THistoryEntry, kTileCount + 1> History{};
    std::uint8_t TilesLeft = kTileCount;
    // Tiles dealt in the current game; while TilesLeft equals it nothing has been removed.
    std::uint8_t TilesDealt = 0;
    // A TBoardNumber: the layout the next deal uses.
    std::int32_t BoardNumber = bnTraditional;
    TLayoutGrid CustomLayout{};

    // ---------------------------------------------------------------- selections (tile numbers, 0 = none)
    std::uint8_t P1First = 0;
    std::uint8_t P1Second = 0;
    std::uint8_t P2First = 0;
    std::uint8_t P2Second = 0;
    std::uint8_t HintTile1 = 0;
    std::uint8_t HintTile2 = 0;

    // ---------------------------------------------------------------- mode and game-state flags
    bool TwoPlayerMode = false;
    bool RiversMode = false;
    bool EditorMode = false;
    bool Stopped = true;
    bool Paused = false;
    bool BoardCleared = false;
    bool EndHandled = false;

    // ---------------------------------------------------------------- free list, moves, hint
    // Free tiles in ascending order, indexed 1..FreeCount, as built by the last IsItFree.
    std::array<std::uint8_t, kTileCount + 1> FreeList{};
    std::uint8_t FreeCount = 0;
    std::uint8_t MovesLeft = 0;
    // The board version the last RefreshFreeList found.
    std::uint64_t FreeListVersion = ~std::uint64_t{0};
    std::uint8_t HintIndex = 0;

    // ---------------------------------------------------------------- clock
    // Tick count (ms) at the deal or restart, moved forward at the end of a pause by its length.
    std::int32_t StartTick = 0;
    // Whole seconds of play: (tick count - StartTick) div 1000.
    std::int32_t PlaySeconds = 0;
    // Milliseconds of play counted when the current pause began.
    std::int32_t PausedMs = 0;
    // Penalty seconds. The game's time is PlaySeconds + Malus, limited to 6000 s.
    std::int32_t Malus = 0;

    // ---------------------------------------------------------------- Rivers path search
    bool PathFound = false;

    // ---------------------------------------------------------------- two-player play
    // Indexed 1 (player 1) and 2 (player 2); entry 0 unused. Cursor column 0..34, row 0..20, level 1..5.
    std::array<std::int32_t, 3> CursorX{};
    std::array<std::int32_t, 3> CursorY{};
    std::array<std::int32_t, 3> CursorZ{};
    std::array<std::int32_t, 3> PlayerScore{};
    // Virtual-key code per TKeySlot; all 0 until a keyboard type is chosen.
    TKeyMap KeyMap{};
    // 1 where the slot's key was down at the last poll, else 0.
    TKeyMap KeyState{};

    // ---------------------------------------------------------------- derived values
    // Tile n (1..144) lies on the board: TilePos[n] is set and its Board cell holds n.
    bool OnBoard(int n) const;
    // The grid that BoardNumber deals (after BeginGame has mended BoardNumber).
    const TLayoutGrid& LayoutOf(std::int32_t boardNumber) const;
    // A dealt game is neither stopped nor over; it may be paused. The clock counts and Pause acts.
    bool GameOn() const { return !Stopped && !BoardCleared; }
    // The board is in play: a game is on and not paused. Its tiles show, and clicks, the hover,
    // hint, undo, restart and shuffle act.
    bool InPlay() const { return GameOn() && !Paused; }
    // Undo and Restart have a pair to put back: in play, a solitaire game outside the editor, a
    // pair of this deal removed and a tile still on the board.
    bool CanUndo() const;

    // ---------------------------------------------------------------- random numbers
    // Reseed from the host's seed.
    void Randomize();
    // Uniform integer 0..k-1 (k >= 1).
    int Random(int k);

    // ---------------------------------------------------------------- dealing and new games
    void BeginGame();
    void FourRivers();
    void ResetGame();
    void New2playergame1Click();
    void NewArcadeMahjonggGame1Click();
    void NewGame();
    // The per-game reset shared by both deals.
    void ResetPerGame();
    // Both players' selections and the hint pair := 0.
    void ClearSelections();

    // ---------------------------------------------------------------- free-tile rule, moves, hint
    // Tile n is free by the rule; every tile counts free in a Rivers game and in the editor.
    // A tile that is not on the board is never free.
    bool Dispo(int n) const;
    // Rebuilds FreeList, FreeCount and MovesLeft.
    void IsItFree();
    // IsItFree, unless the board has not been written since the last refresh (the clock asks at
    // every tick).
    void RefreshFreeList();
    void Hint();

    // ---------------------------------------------------------------- selection and pairing
    void ChoisitPai(TPoint point, std::int32_t column, std::int32_t row, TMouseButton button);
    void SelectTile(TPlayer p, std::uint8_t t);
    void TestStile2();
    void TestStile4();
    // In a two-player game a removed pair also earns player p 100 points, before the pair sound.
    void CheckPair(TPlayer p);
    // Acts only on two different tiles that are on the board; a selection of the other player that
    // names a removed tile is dropped with it.
    void RemovePair(TPlayer p);

    // ---------------------------------------------------------------- Rivers path
    // A the start (second selection), B the target (first selection). True when a
    // line of at most three straight segments over empty level-1 places joins them; also left in
    // PathFound.
    bool CanBeReached(std::uint8_t a, std::uint8_t b);
    // Second segment from the empty cell (x, y) towards the target (bx, by): across, or up and down.
    bool TestHorizontal(std::int32_t x, std::int32_t y, std::int32_t bx, std::int32_t by);
    bool TestVertical(std::int32_t x, std::int32_t y, std::int32_t bx, std::int32_t by);
    // Third and last segment.
    bool TestHorizontal2(std::int32_t x, std::int32_t y, std::int32_t bx, std::int32_t by);
    bool TestVertical2(std::int32_t x, std::int32_t y, std::int32_t bx, std::int32_t by);
    // A ray met the occupied cell (x, y): PathFound when it is the target. Always true (the ray ends).
    bool IsIt(std::int32_t x, std::int32_t y, std::int32_t bx, std::int32_t by);

    // ---------------------------------------------------------------- undo, restart, shuffle
    // Each does nothing in the states that forbid it.
    void Back();
    // Puts back the last removed pair; does nothing when no pair of this deal is left to put back.
    void GoBack();
    void Restart();
    void Shuffle1Click();

    // ---------------------------------------------------------------- clock, pause, stop
    // The clock is the host's tick count.
    void Temps();
    void PauseClick();
    void Stop();
    void StopGame();

private:
    std::uint8_t& First(TPlayer p) { return p == plTwo ? P2First : P1First; }
    std::uint8_t& Second(TPlayer p) { return p == plTwo ? P2Second : P1Second; }
    // TestStile2 / TestStile4 on player p's pair.
    void TestStile(TPlayer p);
    // The free-tile rule without its mode step, for a tile anchored at (x, y, z) in the grid.
    bool FreeByRule(int x, int y, int z) const;
    // Puts tile n on (x, y, z) in both tables.
    void PlaceTile(int n, int x, int y, int z);
    // Clears every TilePos entry.
    void ClearTilePos();

    BoardView& View;
    BoardSounds& Sounds;
    BoardStatus& Status;
    BoardInput& Input;
    BoardPlatform& Platform;
    std::mt19937 Rng;
};

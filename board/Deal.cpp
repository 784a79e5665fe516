// Dealing and the new-game commands.
#include "board/GameState.h"

namespace {
// Must not exceed the 14 x 6 = 84 places FourRivers draws from, or its search for an empty place
// would never end.
constexpr int kRiversTiles = 84;
}

void GameState::ResetGame()
{
    TwoPlayerMode = false;
    RiversMode = false;
    BeginGame();
}

void GameState::New2playergame1Click()
{
    TwoPlayerMode = true;
    RiversMode = false;
    BeginGame();
}

void GameState::NewArcadeMahjonggGame1Click()
{
    TwoPlayerMode = false;
    RiversMode = true;
    FourRivers();
}

// Deals again in the current mode; TwoPlayerMode is kept, so a two-player game restarts as one.
void GameState::NewGame()
{
    if (RiversMode)
        FourRivers();
    else
        BeginGame();
}

void GameState::BeginGame()
{
    Randomize();
    Status.SetPauseCaptions("&Pause", "Pause");
    View.CopyBackgroundToBuffer();
    if (EditorMode) BoardNumber = bnExternal;
    switch (BoardNumber) {
    case bnTraditional:
    case bnBigHole:
    case bnTheater:
    case bnBeatle:
    case bnExternal: break;
    // The fallback is stored, not just used for this deal, so later readers of BoardNumber see it
    // too.
    default: BoardNumber = bnTraditional;
    }

    // Slots for the anchors of the grid. A grid with more anchors than there are tiles deals its
    // first 144 in grid order (level, row, column); the rest stay empty.
    const TLayoutGrid& grid = LayoutOf(BoardNumber);
    Board.Clear();
    int slots = 0;
    for (int z = 1; z <= kLevels; ++z)
        for (int y = 1; y <= kRows; ++y)
            for (int x = 1; x <= kColumns; ++x)
                if (grid[LayoutIndex(x, y, z)] == 1 && slots < kTileCount) {
                    // The marker must differ from every tile number, or a placed tile would pass
                    // for an open slot and be overwritten.
                    Board.Set(x, y, z, kSlotMarker);
                    ++slots;
                }
    TilesLeft = static_cast<std::uint8_t>(slots);
    ClearTilePos();

    // Draws random cells until one holds a marker, which the tile then replaces. There are exactly
    // TilesLeft markers, so the loop ends, but the last tile has a 1 in 3400 chance per draw (34 x
    // 20 x 5 cells). An empty layout skips it.
    for (int i = 1; i <= TilesLeft; ++i) {
        for (;;) {
            const int x = Random(kColumns) + 1;
            const int y = Random(kRows) + 1;
            const int z = Random(kLevels) + 1;
            if (Board.At(x, y, z) == kSlotMarker) {
                PlaceTile(i, x, y, z);
                break;
            }
        }
    }
    TilesDealt = TilesLeft;

    ResetPerGame();
    Status.ShowTitleLine();
    Stopped = false;
    View.FullRedraw();
    // Comes after ResetPerGame, which puts the cursors at their start cells and clears KeyState,
    // so no old key press moves them.
    if (TwoPlayerMode) Input.MoveCursors();
    View.ShowPanelHOF();
}

void GameState::FourRivers()
{
    Randomize();
    // Has to be tested before ResetPerGame clears Paused.
    if (Paused) Status.SetPauseCaptions("&Pause", "Pause");
    Board.Clear();
    ClearTilePos();

    // The places are columns 4, 6, ..., 30 and rows 5, 7, ..., 15 of level 1; every one gets a tile.
    for (int i = 1; i <= kRiversTiles; ++i) {
        for (;;) {
            const int a = Random(14);
            const int b = Random(6);
            const int x = 2 * a + 4;
            const int y = 2 * b + 5;
            if (Board.At(x, y, 1) == 0) {
                PlaceTile(i, x, y, 1);
                break;
            }
        }
    }
    TilesLeft = kRiversTiles;
    TilesDealt = kRiversTiles;

    ResetPerGame();
    Status.ShowTitleLine();
    Stopped = false;
    View.FullRedraw();
    View.ShowPanelHOF();
}

void GameState::ResetPerGame()
{
    BoardCleared = false;
    EndHandled = false;
    Paused = false;
    // Hint advances this before use, so 0 makes the first hint show pair 1.
    HintIndex = 0;
    ClearSelections();
    PlaySeconds = 0;
    Malus = 0;
    PausedMs = 0;
    // Play time is measured from here, after the tiles are placed.
    StartTick = Platform.TickCount();
    CursorX[plOne] = 10;
    CursorY[plOne] = 10;
    CursorZ[plOne] = 5;
    CursorX[plTwo] = 12;
    CursorY[plTwo] = 12;
    CursorZ[plTwo] = 5;
    PlayerScore[plOne] = 0;
    PlayerScore[plTwo] = 0;
    KeyState.fill(0);
    View.ClearColoredTile();
}

void GameState::ClearSelections()
{
    P1First = 0;
    P1Second = 0;
    P2First = 0;
    P2Second = 0;
    HintTile1 = 0;
    HintTile2 = 0;
}

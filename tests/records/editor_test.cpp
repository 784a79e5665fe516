/*
 * Drives the layout editor through its menu handlers and through mouse clicks, and checks that the
 * board, the tile positions, the layout grid and the count of tiles still to place change
 * together. A test picks the board number, opens the editor with Editlayout1Click, and then aims
 * clicks at points looked up in the painter's maps, so a click depends on what is drawn at that
 * moment. The fake window logs calls in window.Calls, which tests clear just before the step whose
 * calls they compare. The last group leaves through SaveandexitClick, which refuses an unfinished
 * layout and otherwise saves or not, then deals the built grid for play.
 */
#include "LayoutFixture.h"

#include <QDir>

#include <algorithm>
#include <set>

namespace {

using CallList = std::vector<std::string>;

class EditorTest : public LayoutTest {
protected:
    // The editor open on a grid of a few tiles far apart on level 1, with level 1 edited.
    void OpenOnSmallGrid()
    {
        // The external board number has to be set before opening: for a built-in layout such as
        // bnBigHole the editor would replace CustomLayout with that layout's own grid. Four tiles
        // leave 144 - 4 = 140 to place.
        game.BoardNumber = bnExternal;
        game.CustomLayout = GridOf({{10, 10, 1}, {20, 10, 1}, {10, 4, 1}, {20, 4, 1}});
        editor.Editlayout1Click();
        // Opening starts on level 5, so level 1 has to be chosen before a click can place anything
        // there.
        editor.Level1Click(1);
        window.Calls.clear();
    }
    // The editor open on Traditional with n tiles taken off again.
    void OpenFullAndRemove(int n)
    {
        // Traditional fills all 144 places, so n is also the number of tiles left to place
        // afterwards.
        game.BoardNumber = bnTraditional;
        editor.Editlayout1Click();
        // The visible tiles are looked up again for each removal, because taking a tile off
        // repaints the map and can uncover others.
        for (int i = 0; i < n; ++i)
            RightClickTile(VisibleTiles().front());
        window.Calls.clear();
    }
    // The tiles a right click can reach, ascending.
    std::vector<int> VisibleTiles() const
    {
        // A tile fills many entries of the pick map; the set reduces them to one each and gives
        // the ascending order that callers rely on. Zero marks an entry without a tile.
        std::set<int> seen;
        for (const auto& column : painter.PickMap)
            for (std::uint8_t t : column)
                if (t != 0) seen.insert(t);
        return {seen.begin(), seen.end()};
    }
    // A cell of level 5 with nothing within one cell that a click can reach (the top rows share
    // their edit blocks, and the lowest of them wins).
    TCellPos FreeTopCell() const
    {
        // Starting at 2 keeps the neighbours looked at below, x - 1 and y - 1, at 1 or more.
        for (int y = 2; y <= kRows; y += 2)
            for (int x = 2; x <= kColumns; x += 2) {
                bool free = true;
                // The same three by three neighbourhood in which the editor refuses a second
                // anchor, diagonals included, so a cell that passes here can take a tile.
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy)
                        free = free && game.Board.At(x + dx, y + dy, 5) == 0;
                TPoint p;
                // An empty neighbourhood is not enough: the cell must also own a point in the edit
                // map, or no click could reach it.
                if (free && PointForCell({x, y, 5}, p)) return TCellPos{x, y, 5};
            }
        // An unset cell means that no free one was found.
        return TCellPos{};
    }
};

TEST_F(EditorTest, OpeningCopiesTheBuiltInLayoutAndDealsItAsLayout6)
{
    // The two-player game and the pause come before the opening, so the checks below see the
    // editor end both instead of finding them already off.
    game.BoardNumber = bnBigHole;
    game.New2playergame1Click();
    game.PauseClick();
    files.LayoutName = QStringLiteral("Hole");
    window.Calls.clear();
    editor.Editlayout1Click();

    EXPECT_EQ(game.CustomLayout, BigHoleLayout);
    EXPECT_EQ(game.BoardNumber, bnExternal);
    EXPECT_TRUE(game.EditorMode);
    EXPECT_FALSE(game.TwoPlayerMode);
    EXPECT_FALSE(game.RiversMode);
    EXPECT_FALSE(game.Paused);
    EXPECT_FALSE(game.Stopped);
    EXPECT_EQ(editor.TilesToPlace, 0);
    // The whole list is compared, so the order counts as well: the name and the tile count are
    // filled in before the panel is shown.
    EXPECT_EQ(window.Calls, (CallList{"Checks(6)", "EditorMenu", "Name(Hole)", "Label4(0)", "ShowPanel"}));

    // The deal: every anchor of the grid holds one of the tiles 1..144.
    EXPECT_EQ(game.TilesLeft, 144);
    ExpectTablesInStep();
    std::set<int> tiles;
    for (int n = 1; n <= kTileCount; ++n)
        if (game.OnBoard(n)) tiles.insert(n);
    EXPECT_EQ(tiles.size(), 144u);
    // The edit map points at level 5, the button down at the start.
    TPoint p;
    EXPECT_TRUE(PointForCell({17, 10, 5}, p));
    EXPECT_EQ(drawHost.GameEnds, 0);
}

TEST_F(EditorTest, OpeningKeepsTheGridOfLayouts2And6)
{
    const TLayoutGrid small = GridOf({{3, 3, 1}, {7, 3, 2}});
    for (std::int32_t number : {bnDragon, bnExternal}) {
        SCOPED_TRACE(number);
        // The first pass leaves the editor open, so the mode is switched off before the second
        // pass opens it again.
        game.EditorMode = false;
        game.BoardNumber = number;
        game.CustomLayout = small;
        editor.Editlayout1Click();
        EXPECT_EQ(game.CustomLayout, small);
        EXPECT_EQ(game.BoardNumber, bnExternal);
        // Two anchors are in the grid, so 144 - 2 = 142 tiles remain to place.
        EXPECT_EQ(editor.TilesToPlace, 142);
        EXPECT_EQ(window.Label4, 142);
        EXPECT_EQ(game.TilesLeft, 2);
        ExpectTablesInStep();
    }
}

TEST_F(EditorTest, EmptyGridStartsFromTraditional)
{
    // An empty deal would count as a finished game and lock the editor.
    game.BoardNumber = bnExternal;
    editor.Editlayout1Click();
    EXPECT_EQ(game.CustomLayout, TraditionalLayout);
    EXPECT_EQ(editor.TilesToPlace, 0);
    EXPECT_EQ(drawHost.GameEnds, 0);
    EXPECT_FALSE(game.BoardCleared);
}

TEST_F(EditorTest, FullLayoutPlacesNothingUntilATileIsRemoved)
{
    game.BoardNumber = bnTheater;
    editor.Editlayout1Click();
    // The cell is chosen before the first click and used again after a tile is removed. The first
    // click can then fail only because no tile is left, not because the cell is unsuitable.
    const TCellPos cell = FreeTopCell();
    ASSERT_TRUE(cell.IsSet());
    LeftClickCell(cell);
    EXPECT_EQ(game.Board.At(cell), 0);
    EXPECT_EQ(editor.TilesToPlace, 0);

    // Take a tile off, put it back elsewhere: it keeps its number and the count returns to 0.
    const int n = 57;
    // Read before the removal, which clears the tile's position.
    const TCellPos was = game.TilePos[n];
    window.Calls.clear();
    RightClickTile(n);
    EXPECT_EQ(window.Calls, (CallList{"Label4(1)"}));
    EXPECT_EQ(editor.TilesToPlace, 1);
    EXPECT_FALSE(game.TilePos[n].IsSet());
    EXPECT_EQ(game.Board.At(was), 0);
    // The grid is a flat array and LayoutIndex turns x, y and z into its offset. A removal has to
    // clear the board, the position table and this grid together, or the saved layout would differ
    // from the one shown.
    EXPECT_EQ(game.CustomLayout[static_cast<std::size_t>(LayoutIndex(was.X, was.Y, was.Z))], 0);
    TPoint p;
    EXPECT_FALSE(PointForTile(n, p)) << "repainted without it";
    ExpectScreenUpToDate();

    LeftClickCell(cell);
    // Tile 57 is the only number off the board, so it must be the one that comes back.
    EXPECT_EQ(game.Board.At(cell), n);
    EXPECT_EQ(game.TilePos[n], cell);
    EXPECT_EQ(editor.EditPos, cell);
    EXPECT_EQ(editor.TilesToPlace, 0);
    EXPECT_EQ(window.Label4, 0);
    EXPECT_TRUE(PointForTile(n, p)) << "repainted with it";
    ExpectScreenUpToDate();
    ExpectTablesInStep();
}

TEST_F(EditorTest, NewTileTakesTheLowestNumberOffTheBoard)
{
    OpenFullAndRemove(0);
    const std::vector<int> visible = VisibleTiles();
    ASSERT_GE(visible.size(), 3u);
    // The list is ascending and holds at least three tiles, so a < b < c are three different
    // numbers.
    const int a = visible[0];
    const int b = visible[visible.size() / 2];
    const int c = visible.back();
    // Removed in the order b, a, c but expected back as a, b, c. This tells the lowest free number
    // apart from both the first and the last one removed.
    for (int n : {b, a, c})
        RightClickTile(n);
    for (int expected : {a, b, c}) {
        // Looked up afresh each time, because the tile just placed takes the previous cell.
        const TCellPos cell = FreeTopCell();
        LeftClickCell(cell);
        EXPECT_EQ(game.Board.At(cell), expected);
    }
    EXPECT_EQ(editor.TilesToPlace, 0);
    ExpectTablesInStep();
}

TEST_F(EditorTest, NoAnchorWithinOneCellOnTheEditedLevel)
{
    OpenOnSmallGrid();
    // (10, 10, 1) holds a tile.
    struct Case {
        int dx, dy;
        bool placed;
    } cases[] = {
        {0, 0, false},  {-1, -1, false}, {1, 0, false},  {0, 1, false}, {1, 1, false}, {-1, 1, false},
        {1, -1, false}, {-1, 0, false},  {0, -1, false}, {2, 0, true},  {0, -2, true}, {-2, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
        const TCellPos cell{10 + c.dx, 10 + c.dy, 1};
        const int before = editor.TilesToPlace;
        // The cell at offset 0, 0 already holds a tile, so a placement is recognised by a change
        // of the cell and not by a value other than 0.
        const int there = game.Board.At(cell);
        LeftClickCell(cell);
        EXPECT_EQ(game.Board.At(cell) != there, c.placed);
        EXPECT_EQ(editor.TilesToPlace, before - (c.placed ? 1 : 0));
        // Taken off again, so the next case sees only the first tile.
        if (c.placed) RightClickTile(game.Board.At(cell));
    }
    ExpectTablesInStep();
}

TEST_F(EditorTest, EdgesOfTheGridCountAsEmpty)
{
    OpenOnSmallGrid();
    // The neighbour check looks at x = 0 for the first cell and at x = 35 for the other two. Those
    // positions must read as empty and not block the placement.
    for (const TCellPos cell : {TCellPos{1, 2, 1}, TCellPos{34, 20, 1}, TCellPos{34, 2, 1}}) {
        LeftClickCell(cell);
        EXPECT_NE(game.Board.At(cell), 0);
    }
    ExpectTablesInStep();
}

TEST_F(EditorTest, LevelButtonsChooseTheLevelsShownAndEdited)
{
    game.BoardNumber = bnExternal;
    game.CustomLayout = GridOf({{10, 10, 1}, {20, 10, 3}});
    editor.Editlayout1Click();
    // The numbers are read from the board because the deal decides which tile lands on which
    // anchor.
    const int low = game.Board.At(10, 10, 1);
    const int high = game.Board.At(20, 10, 3);

    window.Calls.clear();
    editor.Level1Click(2);
    EXPECT_EQ(window.Calls, (CallList{"LevelDown(2)"}));
    // Exactly one button is down, so choosing level 2 has released level 5.
    for (int level = 1; level <= kLevels; ++level)
        EXPECT_EQ(editor.LevelDown(level), level == 2);
    TPoint p;
    EXPECT_TRUE(PointForTile(low, p));
    EXPECT_FALSE(PointForTile(high, p)) << "level 3 is not drawn";
    // Entries may be unset, but one that is set must lie on the edited level, as the map decides
    // which cell a left click means.
    for (const auto& column : painter.EditMap)
        for (const TCellPos& cell : column)
            ASSERT_TRUE(!cell.IsSet() || cell.Z == 2);

    // A left click places on level 2, over nothing.
    LeftClickCell({4, 16, 2});
    EXPECT_NE(game.Board.At(4, 16, 2), 0);
    // A right click takes the topmost tile shown, here the one on level 1.
    RightClickTile(low);
    EXPECT_FALSE(game.OnBoard(low));
    EXPECT_TRUE(game.OnBoard(high));

    // A click on the button that is down keeps it down.
    editor.Level1Click(2);
    EXPECT_TRUE(editor.LevelDown(2));
    ExpectTablesInStep();
}

TEST_F(EditorTest, ClicksOffTheBoardAndMiddleClicksDoNothing)
{
    OpenOnSmallGrid();
    editor.Level1Click(5);
    // Full copies are kept for comparison after each case, so a stray change anywhere on the
    // board, in the positions or in the grid is noticed.
    const int toPlace = editor.TilesToPlace;
    const TBoard board = game.Board;
    const auto positions = game.TilePos;
    const TLayoutGrid grid = game.CustomLayout;
    window.Calls.clear();

    // Edit-map rows beside the board's right edge (column 35) and at its left edge (x = -1 gives block 0).
    auto rowWithCell = [this](int i) {
        // Finds the first map row in column i that holds a cell and returns a pixel y inside it. A
        // map block is 3 pixels high, so 3 * j + 1 is its middle line: row 4 gives y = 13. The
        // result is -1 if the column has no cell.
        for (int j = 0; j < kPickRows; ++j)
            if (painter.EditMap[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)].IsSet()) return 3 * j + 1;
        return -1;
    };
    // Pixel 700 falls into map column 233. Because the chosen row does hold a cell there, the
    // click must be turned away for its position and not for an empty map entry.
    const int right = rowWithCell(700 / 3);
    // Integer division truncates toward zero, so -1 / 3 is 0 and x = -1 would hit this cell unless
    // the negative coordinate itself is refused.
    const int left = rowWithCell(0);
    ASSERT_GE(right, 0);
    ASSERT_GE(left, 0);
    // The lambda runs at once so that the point can be const. It uses EXPECT because an ASSERT
    // cannot stand in a function that returns a value.
    const TPoint freeCell = [this] {
        TPoint p;
        EXPECT_TRUE(PointForCell({16, 16, 5}, p));
        return p;
    }();
    struct Case {
        const char* what;
        TPoint point;
        TMouseButton button;
    } cases[] = {
        {"column 35", {700, right}, TMouseButton::Left},
        {"left of the board", {-1, left}, TMouseButton::Left},
        {"above the board", {freeCell.X, -1}, TMouseButton::Left},
        {"right click left of the board", {-1, left}, TMouseButton::Right},
        {"right click on no tile", freeCell, TMouseButton::Right},
        {"middle button", freeCell, TMouseButton::Middle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Click(c.point, c.button);
        EXPECT_TRUE(game.Board == board);
        EXPECT_EQ(game.TilePos, positions);
        EXPECT_EQ(game.CustomLayout, grid);
        EXPECT_EQ(editor.TilesToPlace, toPlace);
        EXPECT_TRUE(window.Calls.empty());
    }
    // The same free cell does take a left click.
    Click(freeCell, TMouseButton::Left);
    // This proves that the cases above failed for their own reasons and not because the cell was
    // unusable.
    EXPECT_EQ(editor.TilesToPlace, toPlace - 1);
}

// ---------------------------------------------------------------- leaving

TEST_F(EditorTest, UnfinishedLayoutIsRefusedByEveryItem)
{
    OpenFullAndRemove(1);
    // Gives Save a target, so that the missing file further down shows that the refusal comes
    // before any writing.
    files.LastLoadedLayout = Path("kept.lay");
    window.NameBox = QStringLiteral("New name");
    for (TEditorExit item : {TEditorExit::Save, TEditorExit::SaveAs, TEditorExit::DontSave}) {
        window.Calls.clear();
        editor.SaveandexitClick(item);
        // The count is shown again before the refusal, and the panel is not hidden.
        EXPECT_EQ(window.Calls, (CallList{"Label4(1)", "Unfinished"}));
        EXPECT_TRUE(game.EditorMode);
    }
    EXPECT_EQ(files.LastLoadedLayout, Path("kept.lay"));
    // The name typed in the box is not taken over by a refused exit.
    EXPECT_EQ(files.LayoutName, kDefaultLayoutName);
    EXPECT_FALSE(QFile::exists(Path("kept.lay")));

    // The 144th tile placed, the same item leaves.
    LeftClickCell(FreeTopCell());
    window.Calls.clear();
    editor.SaveandexitClick(TEditorExit::DontSave);
    EXPECT_EQ(window.Calls, (CallList{"Label4(0)", "HidePanel"}));
    EXPECT_FALSE(game.EditorMode);
}

TEST_F(EditorTest, DontSaveDealsTheBuiltLayoutWithoutWriting)
{
    OpenFullAndRemove(2);
    LeftClickCell(FreeTopCell());
    LeftClickCell(FreeTopCell());
    // Copied before leaving, to be compared with what the deal puts on the board.
    const TLayoutGrid built = game.CustomLayout;
    EXPECT_NE(built, TraditionalLayout);
    files.LastLoadedLayout = Path("kept.lay");
    window.NameBox = QStringLiteral("Ignored");
    const int deals = boardHost.Deals;
    editor.SaveandexitClick(TEditorExit::DontSave);

    EXPECT_EQ(window.DialogsShown, 0);
    EXPECT_FALSE(QFile::exists(Path("kept.lay")));
    // Leaving without saving also ignores the name box.
    EXPECT_EQ(files.LayoutName, kDefaultLayoutName);
    EXPECT_FALSE(game.EditorMode);
    EXPECT_EQ(game.BoardNumber, bnExternal);
    EXPECT_EQ(boardHost.Deals, deals + 1);
    EXPECT_EQ(game.TilesLeft, 144);
    EXPECT_FALSE(game.TwoPlayerMode);
    EXPECT_FALSE(game.RiversMode);
    EXPECT_EQ(BoardGrid(), built);
}

TEST_F(EditorTest, SaveOverwritesTheRememberedFileWithoutAsking)
{
    // The file starts with another name and another layout, so reading back both new values proves
    // that it was overwritten.
    WriteLayoutFile(Path("last.lay"), QStringLiteral("Old"), BeatleLayout);
    files.LastLoadedLayout = Path("last.lay");
    OpenFullAndRemove(1);  // from a built-in layout
    LeftClickCell(FreeTopCell());
    window.NameBox = QStringLiteral("Mine");
    editor.SaveandexitClick(TEditorExit::Save);

    EXPECT_EQ(window.DialogsShown, 0);
    EXPECT_EQ(files.LayoutName, QStringLiteral("Mine"));
    const TLayoutFile saved = ReadLayoutFile(Path("last.lay"));
    EXPECT_EQ(saved.Name, QStringLiteral("Mine"));
    EXPECT_EQ(saved.Cells, game.CustomLayout);
    EXPECT_EQ(AnchorCount(saved.Cells), 144);
    EXPECT_FALSE(game.EditorMode);
}

TEST_F(EditorTest, SaveAsAsksAndACancelledDialogStillLeaves)
{
    files.LastLoadedLayout = Path("last.lay");
    OpenFullAndRemove(0);
    window.NameBox = QStringLiteral("Copy");
    // No dialog answer is queued, so the dialog counts as cancelled. The name is still taken over
    // and the editor still closes, but the remembered file is forgotten.
    editor.SaveandexitClick(TEditorExit::SaveAs);
    EXPECT_EQ(window.DialogsShown, 1);
    EXPECT_TRUE(files.LastLoadedLayout.isEmpty());
    // Hidden files are listed too, so a leftover temporary file would also be noticed.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(files.LayoutName, QStringLiteral("Copy"));
    EXPECT_FALSE(game.EditorMode);

    // Confirmed: written there and remembered.
    editor.Editlayout1Click();
    window.DialogAnswers = {Path("copy.lay")};
    editor.SaveandexitClick(TEditorExit::SaveAs);
    EXPECT_EQ(files.LastLoadedLayout, Path("copy.lay"));
    // Leaving set the board to external, so reopening kept the grid that was already there, which
    // is still Traditional.
    EXPECT_EQ(ReadLayoutFile(Path("copy.lay")).Cells, TraditionalLayout);
}

TEST_F(EditorTest, FailedSaveKeepsTheEditorOpen)
{
    OpenFullAndRemove(0);
    // The folder does not exist, so the write must fail.
    files.LastLoadedLayout = Path("no/such/folder/x.lay");
    window.NameBox = QStringLiteral("Lost?");
    window.Calls.clear();
    EXPECT_THROW(editor.SaveandexitClick(TEditorExit::Save), EInOutError);
    EXPECT_TRUE(game.EditorMode);
    // The write comes before the panel is hidden and the mode is left, so a failure keeps the
    // layout on screen. The name has been taken over by then.
    EXPECT_EQ(window.Count("HidePanel"), 0);
    EXPECT_EQ(files.LayoutName, QStringLiteral("Lost?"));
    EXPECT_EQ(game.CustomLayout, TraditionalLayout);

    // Another name for the file, and it goes through.
    files.LastLoadedLayout = Path("ok.lay");
    editor.SaveandexitClick(TEditorExit::Save);
    EXPECT_FALSE(game.EditorMode);
    EXPECT_EQ(ReadLayoutFile(Path("ok.lay")).Name, QStringLiteral("Lost?"));
}

TEST_F(EditorTest, SavedLayoutLoadsBackForPlay)
{
    OpenFullAndRemove(3);
    for (int i = 0; i < 3; ++i)
        LeftClickCell(FreeTopCell());
    const TLayoutGrid built = game.CustomLayout;
    window.DialogAnswers = {Path("built.lay")};
    window.NameBox = QStringLiteral("Built");
    editor.SaveandexitClick(TEditorExit::SaveAs);

    // Grid, name and board number are reset, so the values checked below can only come from the
    // file.
    game.CustomLayout = TLayoutGrid{};
    files.LayoutName.clear();
    game.BoardNumber = bnTraditional;
    files.LoadlayoutClick();
    EXPECT_EQ(game.CustomLayout, built);
    EXPECT_EQ(files.LayoutName, QStringLiteral("Built"));
    EXPECT_EQ(window.Calls.back(), "Status(Layout BUILT selected.)");
}

}  // namespace

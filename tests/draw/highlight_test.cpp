/*
 * Moves the mouse over a three-tile board and checks, pixel by pixel, how the tile under the
 * pointer gets marked: by a red outline or by a repaint in colour. A move reads the pick map,
 * compares the tile found with HoverTile and takes the old mark off when the tile differs.
 * SmallBuf keeps the patch under the outline, so the outline stays out of Buffer. A redraw fills
 * the pick map, so the fixture repaints before the pointer moves. Loops over modes or game states
 * end each round with no tile hovered, because a move within one tile draws nothing.
 */
#include "DrawFixture.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr TRect kBoard{0, 0, kBoardWidth, kBoardHeight};
// Opaque red with the alpha byte first; pixels are compared as whole 32-bit values, so alpha has
// to match too.
constexpr QRgb kRed = 0xFFFF0000;

// Tiles 1 and 2 side by side on level 1, tile 5 on level 2 over the right half
// of tile 1 and the left half of tile 2.
class HighlightTest : public DrawTest {
protected:
    HighlightTest()
    {
        // With TilesLeft at 0 a redraw would show the background and leave the pick map as it was,
        // so the count is set before FullRedraw.
        gs.TilesLeft = 3;
        Place(1, 10, 8, 1);
        Place(2, 12, 8, 1);
        Place(5, 11, 9, 2);
        painter.FullRedraw();
        // The repaint above reports to the host as well. Emptying both records leaves the tests
        // with just the calls and rectangles that their own moves cause.
        drawHost.Calls.clear();
        drawHost.Changed.clear();
    }

    // The Game pixel over pick-map block (bx, by) with the board at (36, 25).
    static QPoint Block(int bx, int by) { return QPoint(3 * bx + 36, 3 * by + 25); }

    void MoveTo(const QPoint& p) { painter.FormMouseMove(p.x(), p.y()); }

    // What a whole repaint with tile c carrying the colour mark shows.
    QImage FullRepaintColoured(std::uint8_t c)
    {
        // FullRedraw paints over Game, hence the deep copy. The colour mark, Buffer and Game are
        // put back afterwards, so a test can collect reference pictures without disturbing the
        // state it checks. What the two repaints report to drawHost stays recorded.
        const std::uint8_t kept = painter.ColoredTile;
        const QImage game = painter.Game.Image().copy();
        painter.ColoredTile = c;
        painter.FullRedraw();
        QImage out = painter.Game.Image().copy();
        painter.ColoredTile = kept;
        painter.FullRedraw();  // Buffer back as it was
        painter.Game.Assign(game);
        return out;
    }

    // The outline over `under` at hover: every pixel within one of the closed
    // line through the corners (+1, +1) and (+37, +49) is red, the rest is
    // the picture under it.
    static std::string OutlineDifference(const QImage& game, const QImage& under, const TRect& hover)
    {
        // Scans row by row and returns the first mismatch as text, or an empty string when the
        // picture fits. Callers compare with "" so that a failure prints the pixel's place.
        for (int y = 0; y < kBoardHeight; ++y)
            for (int x = 0; x < kBoardWidth; ++x) {
                const int dx = x - hover.Left;
                const int dy = y - hover.Top;
                // The line is three pixels thick: columns 0 to 2 and 36 to 38 beside rows 0 to 2
                // and 48 to 50, counted from the corner of hover. The outline thus ends at (38,
                // 50), inside the 46 by 56 rectangle.
                const bool nearVertical = (std::abs(dx - 1) <= 1 || std::abs(dx - 37) <= 1) && dy >= 0 && dy <= 50;
                const bool nearHorizontal = (std::abs(dy - 1) <= 1 || std::abs(dy - 49) <= 1) && dx >= 0 && dx <= 38;
                const bool onLine = nearVertical || nearHorizontal;
                // A one-pixel band on either side of the line, such as dx -1, 3, 35 and 39, is not
                // judged at all. Everything beyond it, inside and outside the outline, must equal
                // the picture under it.
                const bool farFromLine = !onLine && !(dx >= -1 && dx <= 39 && dy >= -1 && dy <= 51 &&
                                                      (dx <= 3 || dx >= 35 || dy <= 3 || dy >= 47));
                const QRgb v = Px(game, x, y);
                if (onLine && v != kRed) return "not red at " + std::to_string(x) + "," + std::to_string(y);
                if (farFromLine && v != Px(under, x, y))
                    return "changed at " + std::to_string(x) + "," + std::to_string(y);
            }
        return {};
    }

    // Pointer places, checked against the pick map in the first test.
    const QPoint overTile1 = Block(54, 48);
    const QPoint overTile1Too = Block(55, 49);
    const QPoint overTile2 = Block(70, 48);
    // Tile 1 covers blocks 51 to 65 across and 46 to 63 down, tile 5 covers 60 to 74 and 52 to 69.
    // Block (62, 55) lies in both, and left of tile 2, which starts at 64.
    const QPoint overTile5OnTile1 = Block(62, 55);
    const QPoint overNothing = Block(100, 100);
};

TEST_F(HighlightTest, PointerPlacesLieOverTheTilesTheTestsName)
{
    // Undoes Block: take off the board's corner, then divide by the block size of 3. If the tile
    // geometry changes, this test fails first and shows that the places, not the highlighting, are
    // off.
    auto at = [this](const QPoint& p) { return painter.PickMapAt((p.x() - 36) / 3, (p.y() - 25) / 3); };
    EXPECT_EQ(at(overTile1), 1);
    EXPECT_EQ(at(overTile1Too), 1);
    EXPECT_EQ(at(overTile2), 2);
    EXPECT_EQ(at(overTile5OnTile1), 5);
    EXPECT_EQ(at(overNothing), 0);
}

TEST_F(HighlightTest, RectangleOutlinesTheFaceAndSavesThePatchUnderIt)
{
    const QImage before = painter.Game.Image().copy();
    MoveTo(overTile1);
    // Tile (10, 8, 1) with the board at (36, 25): 20*10 + 6 - 46 + 36, 25*8 - 6 - 59 + 25.
    const TRect hover = Rect(196, 160, 242, 216);
    EXPECT_EQ(painter.HoverRect, hover);
    EXPECT_EQ(painter.HoverTile, 1);
    EXPECT_EQ(painter.PrevHoverTile, 0);
    EXPECT_TRUE(painter.RectShown);
    EXPECT_EQ(painter.ColoredTile, 0);
    // SmallBuf is addressed from its own corner (0, 0), so the expected patch is cut out of the
    // picture taken before the move. A red pixel in it would mean the patch was saved after the
    // outline was drawn.
    EXPECT_EQ(FirstDifference(painter.SmallBuf.Image(), before.copy(196, 160, 46, 56), Rect(0, 0, 46, 56)), "");
    EXPECT_EQ(OutlineDifference(painter.Game.Image(), before, hover), "");
    // Only the screen changed: the board picture has no outline.
    EXPECT_EQ(FirstDifference(painter.Buffer.Image(), before, kBoard), "");
    // Stops the test here if the count is wrong, since the next line indexes the first entry.
    ASSERT_EQ(drawHost.Changed.size(), 1u);
    EXPECT_EQ(drawHost.Changed[0], hover);
}

TEST_F(HighlightTest, RectangleMovesFromTileToTileAndPutsEachPatchBack)
{
    const QImage board = painter.Game.Image().copy();
    MoveTo(overTile1);
    MoveTo(overTile2);
    // The two rectangles span columns 196 to 242 and 236 to 282, so they share six columns. The
    // check of the old place below ends at 234, just short of the new outline.
    const TRect hover2 = painter.HoverRectOf(gs.TilePos[2]);
    EXPECT_EQ(hover2, Rect(236, 160, 282, 216));
    EXPECT_EQ(painter.HoverTile, 2);
    EXPECT_EQ(painter.PrevHoverTile, 1);
    EXPECT_EQ(OutlineDifference(painter.Game.Image(), board, hover2), "");
    // The old outline has gone without a trace, also where the two rectangles overlap.
    EXPECT_EQ(FirstDifference(painter.Game.Image(), board, Rect(190, 150, 234, 230)), "");

    MoveTo(overNothing);
    EXPECT_EQ(FirstDifference(painter.Game.Image(), board, kBoard), "");
    // HoverTile has to drop to 0 here. Otherwise the return to tile 2 below would count as a move
    // within the same tile and bring no outline.
    EXPECT_EQ(painter.HoverTile, 0);
    EXPECT_EQ(painter.PrevHoverTile, 0);
    EXPECT_FALSE(painter.RectShown);

    // Back onto the same tile: marked again.
    MoveTo(overTile2);
    EXPECT_EQ(OutlineDifference(painter.Game.Image(), board, hover2), "");
}

TEST_F(HighlightTest, MovingWithinOneTileChangesNothing)
{
    for (const std::int32_t mode : {hmRectangle, hmColor}) {
        SCOPED_TRACE(mode);
        painter.HighlightMode = mode;
        MoveTo(overTile1);
        const QImage marked = painter.Game.Image().copy();
        drawHost.Calls.clear();
        MoveTo(overTile1 + QPoint(1, 1));  // the same block
        MoveTo(overTile1Too);              // another block of the same tile
        EXPECT_TRUE(drawHost.Calls.empty());
        EXPECT_EQ(FirstDifference(painter.Game.Image(), marked, kBoard), "");
        EXPECT_EQ(painter.HoverTile, 1);
        // The moves paint nothing but still update PrevHoverTile: it was 0 after the first move
        // and now equals HoverTile.
        EXPECT_EQ(painter.PrevHoverTile, 1);
        // Takes the mark off and clears HoverTile, so the first move of the next mode counts as
        // reaching a new tile.
        MoveTo(overNothing);
    }
}

TEST_F(HighlightTest, TheTileOnTopTakesTheMarkWhereTilesOverlap)
{
    MoveTo(overTile5OnTile1);
    EXPECT_EQ(painter.HoverTile, 5);
    // Tile 5 stands at (11, 9, 2): 20*11 + 12 - 46 + 36 = 222 and 25*9 - 12 - 59 + 25 = 179. Each
    // level shifts the rectangle 6 pixels right and 6 up.
    EXPECT_EQ(painter.HoverRect, painter.HoverRectOf(gs.TilePos[5]));
    EXPECT_EQ(painter.HoverRect, Rect(222, 179, 268, 235));
}

struct GateCase {
    const char* name;
    int px, py;  // board pixel
};

// Leaving the tiles inside the gate takes the mark off, but a pointer outside it is ignored and
// the mark stays. Cells are 20 by 25 pixels, so 680 is the first pixel of column 34 and 500 the
// first of row 20.
TEST_F(HighlightTest, PastTheCellGateTheMarkStays)
{
    MoveTo(overTile1);
    const QImage marked = painter.Game.Image().copy();
    const GateCase cases[] = {
        {"left of column 1", 19, 150},   {"column 34", 680, 150}, {"row 20", 300, 500},
        {"above the top row", 300, -25}, {"far left", -40, 150},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        drawHost.Calls.clear();
        painter.FormMouseMove(c.px + 36, c.py + 25);
        EXPECT_TRUE(drawHost.Calls.empty());
        EXPECT_EQ(FirstDifference(painter.Game.Image(), marked, kBoard), "");
        EXPECT_EQ(painter.HoverTile, 1);
        EXPECT_TRUE(painter.RectShown);
    }
}

TEST_F(HighlightTest, JustAboveTheBoardTheFirstRowOfBlocksIsReadThenNoTile)
{
    const QImage board = painter.Game.Image().copy();
    // The first row of blocks is never drawn into; give one of its blocks a tile.
    painter.PickMap[100][0] = 2;
    // Integer division rounds towards zero, so -2 / 3 and -1 / 3 both give row 0, while -3 / 3
    // gives -1. Column 300 / 3 is the 100 set above. A full redraw in between would rebuild the
    // map and lose that entry.
    painter.FormMouseMove(300 + 36, -2 + 25);
    EXPECT_EQ(painter.HoverTile, 2);
    EXPECT_TRUE(painter.RectShown);
    painter.FormMouseMove(300 + 36, -1 + 25);
    EXPECT_EQ(painter.HoverTile, 2);
    // From py -3 the index is below 0: over no tile, so the mark goes.
    painter.FormMouseMove(300 + 36, -3 + 25);
    EXPECT_EQ(painter.HoverTile, 0);
    EXPECT_FALSE(painter.RectShown);
    EXPECT_EQ(FirstDifference(painter.Game.Image(), board, kBoard), "");
    // Marks tile 2 again, so that the next move has something to take off. At -24 the pointer
    // still passes the gate, unlike -25, but its block row is -8, where there is no tile.
    painter.FormMouseMove(300 + 36, -2 + 25);
    painter.FormMouseMove(300 + 36, -24 + 25);
    EXPECT_EQ(painter.HoverTile, 0);
}

TEST_F(HighlightTest, ColourModeRepaintsTheOldAndTheNewTile)
{
    painter.HighlightMode = hmColor;
    const QImage plain = painter.Game.Image().copy();
    const QImage with1 = FullRepaintColoured(1);
    const QImage with2 = FullRepaintColoured(2);
    // Guards the comparisons below: if the colour changed no pixel, they would pass without a mark
    // being drawn.
    ASSERT_NE(FirstDifference(with1, plain, kBoard), "");

    // The reference repaints above left their own entries, and exactly one is expected after the
    // move.
    drawHost.Changed.clear();
    MoveTo(overTile1);
    EXPECT_EQ(painter.ColoredTile, 1);
    EXPECT_TRUE(painter.RectShown);
    EXPECT_EQ(FirstDifference(painter.Game.Image(), with1, kBoard), "");
    // One tile repaint: its image rectangle, moved from dirty to board coordinates.
    ASSERT_EQ(drawHost.Changed.size(), 1u);
    EXPECT_EQ(drawHost.Changed[0], Rect(196 - 6, 160, 242 - 6, 216));
    EXPECT_EQ(painter.DirtyRect, kFullRect);

    MoveTo(overTile2);
    EXPECT_EQ(painter.ColoredTile, 2);
    // Matching the picture with just tile 2 coloured proves both halves of the move: tile 1 lost
    // its colour and tile 2 gained it.
    EXPECT_EQ(FirstDifference(painter.Game.Image(), with2, kBoard), "");

    MoveTo(overNothing);
    EXPECT_EQ(painter.ColoredTile, 0);
    EXPECT_FALSE(painter.RectShown);
    EXPECT_EQ(painter.HoverTile, 0);
    EXPECT_EQ(FirstDifference(painter.Game.Image(), plain, kBoard), "");
}

// Each row switches on one condition that must stop the highlight. Modes vary between rows, so
// both kinds of mark are covered.
struct QuietCase {
    const char* name;
    std::int32_t mode;
    bool twoPlayer, editor, stopped, cleared, paused;
};

TEST_F(HighlightTest, NoMarkMovesWhereTheHighlightIsOff)
{
    const QuietCase cases[] = {
        {"mode None", hmNone, false, false, false, false, false},
        {"two-player game", hmRectangle, true, false, false, false, false},
        {"layout editor", hmColor, false, true, false, false, false},
        {"stopped", hmRectangle, false, false, true, false, false},
        {"over", hmColor, false, false, false, true, false},
        {"paused", hmRectangle, false, false, false, false, true},
    };
    for (const QuietCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every round starts from an outlined tile 1, drawn while all conditions still allow it;
        // the state under test is set after that.
        painter.HighlightMode = hmRectangle;
        MoveTo(overTile1);
        const QImage marked = painter.Game.Image().copy();
        drawHost.Calls.clear();
        painter.HighlightMode = c.mode;
        gs.TwoPlayerMode = c.twoPlayer;
        gs.EditorMode = c.editor;
        gs.Stopped = c.stopped;
        gs.BoardCleared = c.cleared;
        gs.Paused = c.paused;
        for (const QPoint& p : {overTile2, overNothing, overTile5OnTile1})
            MoveTo(p);
        EXPECT_TRUE(drawHost.Calls.empty());
        EXPECT_EQ(FirstDifference(painter.Game.Image(), marked, kBoard), "");
        EXPECT_EQ(painter.HoverTile, 1);
        // PrevHoverTile is still 0 from the first move. A move that got past the check would have
        // changed it, so this shows that the hover state is left alone too.
        EXPECT_EQ(painter.PrevHoverTile, 0);
        EXPECT_EQ(painter.ColoredTile, 0);
        // The flags and the mode go back before the pointer leaves. With the highlight still off,
        // that move would be ignored and tile 1 would stay hovered into the next round.
        gs.TwoPlayerMode = gs.EditorMode = gs.Stopped = gs.BoardCleared = gs.Paused = false;
        painter.HighlightMode = hmRectangle;
        MoveTo(overNothing);
    }
}

TEST_F(HighlightTest, RiversGamesAreHighlightedToo)
{
    gs.RiversMode = true;
    MoveTo(overTile2);
    EXPECT_EQ(painter.HoverTile, 2);
    EXPECT_TRUE(painter.RectShown);
}

TEST_F(HighlightTest, OnASmallScreenTheOutlineSits36LeftAnd25Up)
{
    painter.LargeWindow = 0;
    // The board now starts at (0, 0), so the reference picture needs a fresh repaint. The pointer
    // moves by the same 36 and 25, which keeps it on the same pick-map block.
    painter.FullRedraw();
    const QImage board = painter.Game.Image().copy();
    painter.FormMouseMove(overTile1.x() - 36, overTile1.y() - 25);
    EXPECT_EQ(painter.HoverTile, 1);
    EXPECT_EQ(painter.HoverRect, Rect(160, 135, 206, 191));
    EXPECT_EQ(OutlineDifference(painter.Game.Image(), board, painter.HoverRect), "");
}

TEST_F(HighlightTest, AfterAPairUnderTheOutlineGoesTheNextMoveTakesTheOutlineOff)
{
    // Builds the expected picture without tile 1, then puts the cell back and repaints, so the
    // pointer still finds the tile below.
    const QImage empty = [this] {
        gs.Board.Set(10, 8, 1, 0);
        painter.FullRedraw();
        QImage out = painter.Game.Image().copy();
        gs.Board.Set(10, 8, 1, 1);
        painter.FullRedraw();
        return out;
    }();
    MoveTo(overTile1);
    const TRect hover = painter.HoverRect;
    // The rules clear the cell, repaint the tile's rectangle, then clear its position.
    gs.Board.Set(10, 8, 1, 0);
    // RedrawTile finds the area through TilePos, so the position is cleared last. The repaint also
    // rebuilds the pick map and saves a new patch, now without the tile, under the outline.
    painter.RedrawTile(1);
    gs.TilePos[1] = TCellPos{};
    EXPECT_EQ(OutlineDifference(painter.Game.Image(), empty, hover), "");
    MoveTo(overTile1);
    EXPECT_EQ(painter.HoverTile, 0);
    EXPECT_FALSE(painter.RectShown);
    EXPECT_EQ(FirstDifference(painter.Game.Image(), empty, kBoard), "");
}

TEST_F(HighlightTest, ChoosingNoneTakesEitherMarkOff)
{
    const QImage plain = painter.Game.Image().copy();
    for (const std::int32_t mode : {hmRectangle, hmColor}) {
        SCOPED_TRACE(mode);
        painter.HighlightMode = mode;
        MoveTo(overTile2);
        painter.ChooseHighlight(hmNone);
        EXPECT_EQ(painter.HighlightMode, hmNone);
        EXPECT_FALSE(painter.RectShown);
        EXPECT_EQ(painter.ColoredTile, 0);
        EXPECT_EQ(FirstDifference(painter.Game.Image(), plain, kBoard), "");
        // The handlers leave the hover tile alone.
        EXPECT_EQ(painter.HoverTile, 2);
        // Moves are ignored in mode None and HoverTile is still 2. The mode is set directly, so
        // that the move away resets the hover tile for the next round.
        painter.HighlightMode = mode;
        MoveTo(overNothing);
    }
}

TEST_F(HighlightTest, ANewModeShowsOnlyWhenThePointerReachesAnotherTile)
{
    const QImage plain = painter.Game.Image().copy();
    // Colour -> Rectangle: the colour goes and no outline comes.
    painter.HighlightMode = hmColor;
    MoveTo(overTile1);
    painter.ChooseHighlight(hmRectangle);
    EXPECT_EQ(painter.HighlightMode, hmRectangle);
    EXPECT_EQ(painter.ColoredTile, 0);
    EXPECT_FALSE(painter.RectShown);
    EXPECT_EQ(FirstDifference(painter.Game.Image(), plain, kBoard), "");
    // HoverTile is still 1 after the mode change, so this counts as a move within one tile and
    // draws nothing.
    MoveTo(overTile1Too);
    EXPECT_EQ(FirstDifference(painter.Game.Image(), plain, kBoard), "");
    MoveTo(overTile2);
    EXPECT_EQ(OutlineDifference(painter.Game.Image(), plain, painter.HoverRect), "");

    // Rectangle -> Colour: the patch goes back; the colour waits for another tile.
    painter.ChooseHighlight(hmColor);
    EXPECT_EQ(painter.HighlightMode, hmColor);
    EXPECT_FALSE(painter.RectShown);
    EXPECT_EQ(FirstDifference(painter.Game.Image(), plain, kBoard), "");
    MoveTo(overTile2 + QPoint(3, 0));
    EXPECT_EQ(painter.ColoredTile, 0);
    MoveTo(overTile1);
    EXPECT_EQ(painter.ColoredTile, 1);
}

TEST_F(HighlightTest, ChoosingTheModeInUseChangesNothing)
{
    MoveTo(overTile1);
    const QImage marked = painter.Game.Image().copy();
    painter.ChooseHighlight(hmRectangle);
    EXPECT_TRUE(painter.RectShown);
    EXPECT_EQ(FirstDifference(painter.Game.Image(), marked, kBoard), "");
}

TEST_F(HighlightTest, ChoosingAModeWhileTheBoardIsCoveredShowsNoneOfIt)
{
    MoveTo(overTile1);
    const TRect hover = painter.HoverRect;
    gs.Paused = true;
    painter.CoverBoardWithBackground();
    // Rectangle again, the mode in use: the outline comes back with the board.
    painter.ChooseHighlight(hmRectangle);
    // Neither the outline nor the saved patch may reach Game while the cover is up; a single pixel
    // of either would differ from the background.
    EXPECT_EQ(FirstDifference(painter.Game.Image(), painter.ImageFond.Image(), kBoard), "");
    gs.Paused = false;
    painter.FullRedraw();
    EXPECT_EQ(OutlineDifference(painter.Game.Image(), painter.Buffer.Image(), hover), "");

    // None, then Rectangle, while covered: the board comes back without an outline, and the
    // pointer still over tile 1 puts none there; the next tile gets it.
    gs.Paused = true;
    painter.CoverBoardWithBackground();
    // RectShown has to go although no patch can be put back now. If it stayed set, the next full
    // redraw would bring the outline back.
    painter.ChooseHighlight(hmNone);
    EXPECT_EQ(FirstDifference(painter.Game.Image(), painter.ImageFond.Image(), kBoard), "");
    painter.ChooseHighlight(hmRectangle);
    gs.Paused = false;
    painter.FullRedraw();
    EXPECT_EQ(FirstDifference(painter.Game.Image(), painter.Buffer.Image(), kBoard), "");
    MoveTo(overTile1Too);
    EXPECT_EQ(FirstDifference(painter.Game.Image(), painter.Buffer.Image(), kBoard), "");
    MoveTo(overTile2);
    EXPECT_EQ(OutlineDifference(painter.Game.Image(), painter.Buffer.Image(), painter.HoverRect), "");
    EXPECT_NE(painter.HoverRect, hover);
}

TEST_F(HighlightTest, AnUnknownModeIsNotTakenFromTheMenu)
{
    // A value that is no known mode is ignored, and the mode in force before the call stays.
    painter.ChooseHighlight(7);
    EXPECT_EQ(painter.HighlightMode, hmRectangle);
}

}  // namespace

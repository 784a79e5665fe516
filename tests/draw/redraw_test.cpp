/*
 * Checks what a repaint leaves in Buffer, Game, the pick map and DirtyRect. Redraw composes the
 * board in Buffer and copies the dirty area to Game, with any outline drawn last on Game alone; a
 * stopped, paused or cleared game gets the background instead. DirtyRect steers this: kFullRect
 * asks for the whole board, another rectangle is converted to Buffer coordinates on the way. The
 * tests fill bitmaps with marker colours first, so a pixel that was not written, or was written
 * from the wrong source, stands out.
 */
#include "DrawFixture.h"

#include <algorithm>

namespace {

constexpr TRect kBoard{0, 0, kBoardWidth, kBoardHeight};
// A grey that marks Game pixels no repaint has touched.
constexpr QRgb kScreen = 0xFF777777;

constexpr TRect Moved(const TRect& r, int dx, int dy)
{
    return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

class RedrawTest : public DrawTest {
protected:
    // Places the tiles without repainting, so Game is grey all over and Buffer holds no board
    // until a test asks for one.
    RedrawTest()
    {
        Place(1, 10, 8, 1);
        Place(2, 12, 8, 1);
        painter.Game.Image().fill(kScreen);
    }
};

struct HiddenCase {
    const char* name;
    bool stopped, paused;
    int tilesLeft;
    bool endHandled;
    // Whether EndOfGame is expected: just when no tiles are left and the end has not been handled
    // yet.
    bool endRuns;
};

TEST_F(RedrawTest, StoppedPausedOrClearedShowsTheBackgroundAndKeepsTheRest)
{
    const HiddenCase cases[] = {
        {"stopped", true, false, 2, false, false},
        {"paused", false, true, 2, false, false},
        {"cleared", false, false, 0, false, true},
        {"cleared, end already run", false, false, 0, true, false},
    };
    for (const HiddenCase& c : cases) {
        SCOPED_TRACE(c.name);
        painter.FullRedraw();  // a board to keep
        const QImage buffer = painter.Buffer.Image().copy();
        const auto pick = painter.PickMap;
        painter.Game.Image().fill(kScreen);
        drawHost.Calls.clear();
        gs.Stopped = c.stopped;
        gs.Paused = c.paused;
        gs.TilesLeft = static_cast<std::uint8_t>(c.tilesLeft);
        gs.EndHandled = c.endHandled;
        // Cleared by hand so that the check below sees Redraw itself set the flag when TilesLeft
        // is 0.
        gs.BoardCleared = false;
        // A small dirty area, to show that the background covers the whole board regardless and
        // that the rectangle is left unconverted.
        painter.DirtyRect = Rect(100, 100, 200, 200);
        painter.Redraw();
        EXPECT_EQ(FirstDifference(painter.Game.Image(), painter.ImageFond.Image(), kBoard), "");
        EXPECT_EQ(FirstDifference(painter.Buffer.Image(), buffer, kBoard), "");
        EXPECT_TRUE(painter.PickMap == pick);
        EXPECT_EQ(painter.DirtyRect, Rect(100, 100, 200, 200));
        EXPECT_EQ(gs.BoardCleared, c.tilesLeft == 0);
        EXPECT_EQ(std::count(drawHost.Calls.begin(), drawHost.Calls.end(), "EndOfGame"), c.endRuns ? 1 : 0);
        // Without this reset, the FullRedraw at the top of the next round would paint the
        // background, and there would be no board to keep.
        gs.Stopped = gs.Paused = gs.BoardCleared = gs.EndHandled = false;
        gs.TilesLeft = 2;
    }
}

TEST_F(RedrawTest, FullRepaintDrawsBackgroundAndTilesOntoGame)
{
    // Black shows up any part of Buffer that the repaint fails to cover.
    painter.Buffer.Image().fill(0xFF000000);
    painter.FullRedraw();
    EXPECT_EQ(FirstDifference(painter.Game.Image(), painter.Buffer.Image(), kBoard), "");
    // Far from the tiles only the background shows.
    EXPECT_EQ(Px(painter.Game, 5, 5), kBackground);
    EXPECT_EQ(Px(painter.Game, 700, 460), kBackground);
    // TileOrigin counts from 0, so cell (10, 8, 1) is passed as (9, 7, 0). The last argument is 1
    // for the large window.
    EXPECT_NE(Px(painter.Game, TileOrigin(9, 7, 0, 1).x() + 20, TileOrigin(9, 7, 0, 1).y() + 20), kBackground);
    EXPECT_EQ(painter.DirtyRect, kFullRect);
    ASSERT_FALSE(drawHost.Changed.empty());
    EXPECT_EQ(drawHost.Changed.back(), kBoard);
}

TEST_F(RedrawTest, PartialRepaintConvertsDirtyRectAndCopiesOnlyThatArea)
{
    const TRect dirty = Rect(200, 150, 260, 230);
    painter.DirtyRect = dirty;
    painter.Redraw();
    // Dirty coordinates lie 26 right of and 19 below those of Buffer, so 200..260 by 150..230
    // becomes 174..234 by 131..211. Right and bottom edges are exclusive.
    const TRect inBuffer = Rect(200 - 26, 150 - 19, 260 - 26, 230 - 19);
    EXPECT_EQ(painter.DirtyRect, inBuffer);
    for (int y = 0; y < kBoardHeight; ++y)
        for (int x = 0; x < kBoardWidth; ++x) {
            const bool in = x >= inBuffer.Left && x < inBuffer.Right && y >= inBuffer.Top && y < inBuffer.Bottom;
            ASSERT_EQ(Px(painter.Game, x, y), in ? Px(painter.Buffer, x, y) : kScreen) << x << "," << y;
        }
    EXPECT_EQ(drawHost.Changed.back(), inBuffer);
}

TEST_F(RedrawTest, PartialRepaintShowsTheSameBoardAsAFullOne)
{
    painter.FullRedraw();
    const QImage full = painter.Game.Image().copy();
    // Wipes the full picture off Game, so the comparison can succeed only on pixels that
    // RedrawTile copied.
    painter.Game.Image().fill(kScreen);
    painter.RedrawTile(1);
    const TRect r = Moved(TileDirtyRect(gs.TilePos[1], 1), -26, -19);
    EXPECT_EQ(FirstDifference(painter.Game.Image(), full, r), "");
}

// A plain partial Redraw leaves its converted rectangle behind. RedrawTile has to end with
// kFullRect, also when the game is stopped or the number has no tile here, or the next Redraw
// would be confined to an old area.
TEST_F(RedrawTest, RedrawTileAlwaysLeavesTheWholeBoardMarker)
{
    painter.RedrawTile(1);
    EXPECT_EQ(painter.DirtyRect, kFullRect);
    gs.Stopped = true;
    painter.RedrawTile(2);
    EXPECT_EQ(painter.DirtyRect, kFullRect);
    painter.RedrawTile(0);
    painter.RedrawTile(145);
    EXPECT_EQ(painter.DirtyRect, kFullRect);
}

TEST_F(RedrawTest, RedrawTileRepaintsTheTileItselfWithItsNewState)
{
    painter.FullRedraw();
    const QImage before = painter.Game.Image().copy();
    // Choosing tile 1 changes how it is drawn, so its area must differ afterwards.
    gs.P1First = 1;
    painter.RedrawTile(1);
    const TRect r = Moved(TileDirtyRect(gs.TilePos[1], 1), -26, -19);
    EXPECT_NE(FirstDifference(painter.Game.Image(), before, r), "");
    // Tile 2 lies outside the tile's rectangle on Game except where they overlap.
    const QPoint o2 = TileOrigin(11, 7, 0, 1);
    EXPECT_EQ(Px(painter.Game, o2.x() + 40, o2.y() + 20), Px(before, o2.x() + 40, o2.y() + 20));
}

TEST_F(RedrawTest, LargeWindowMovesTheBoard36By25)
{
    gs.Board.Clear();
    Place(7, 5, 5, 2);
    painter.LargeWindow = 0;
    painter.FullRedraw();
    const QImage small = painter.Game.Image().copy();
    painter.LargeWindow = 1;
    painter.FullRedraw();
    // The tile's place for the small window; the loop expects the same 46 by 56 pixels 36 further
    // right and 25 lower in the large one.
    const QPoint o = TileOrigin(4, 4, 1, 0);
    for (int dy = 0; dy < 56; ++dy)
        for (int dx = 0; dx < 46; ++dx)
            ASSERT_EQ(Px(painter.Game, o.x() + dx + 36, o.y() + dy + 25), Px(small, o.x() + dx, o.y() + dy));
    // The pick map is in board pixels: the same either way.
    EXPECT_EQ(painter.PickMapAt((80 + 6 - 26) / 3, (100 - 6 - 40) / 3 + 1), 7);
}

TEST_F(RedrawTest, HallPanelIsRepaintedFirstWhileAsked)
{
    drawHost.HallPanel = true;
    painter.FullRedraw();
    ASSERT_FALSE(drawHost.Calls.empty());
    EXPECT_EQ(drawHost.Calls.front(), "ShowPanelHOF");
    drawHost.Calls.clear();
    gs.Stopped = true;
    painter.FullRedraw();
    // The panel comes first even when the game is stopped, so it must be asked for before Redraw
    // turns to the background.
    EXPECT_EQ(drawHost.Calls.front(), "ShowPanelHOF");
}

TEST_F(RedrawTest, HandsAreDrawnInTwoPlayerModeEvenOverAnEmptyCell)
{
    // A solid mask and plain colours turn each hand into a full 32 by 32 square, whose edges the
    // pixel checks below can find.
    painter.HandMask.Image().fill(0xFF000000);
    painter.Hand1.Image().fill(0xFF00FF00);
    painter.Hand2.Image().fill(0xFFFF0000);
    gs.TwoPlayerMode = true;
    gs.CursorX[1] = 20;
    gs.CursorY[1] = 14;
    gs.CursorZ[1] = 1;
    gs.CursorX[2] = 25;
    gs.CursorY[2] = 3;
    gs.CursorZ[2] = 3;
    // Both hands go into Buffer whatever the dirty area is, but only that area is copied to Game.
    painter.DirtyRect = Rect(0, 0, 30, 30);  // far from both hands
    painter.Redraw();
    const QPoint h1 = TileOrigin(19, 13, 0, 1) + QPoint(9, 10);
    const QPoint h2 = TileOrigin(24, 2, 2, 1) + QPoint(9, 10);
    EXPECT_EQ(Px(painter.Buffer, h1.x(), h1.y()), 0xFF00FF00u);
    EXPECT_EQ(Px(painter.Buffer, h1.x() + 31, h1.y() + 31), 0xFF00FF00u);
    EXPECT_EQ(Px(painter.Buffer, h1.x() + 32, h1.y() + 32), kBackground);
    EXPECT_EQ(Px(painter.Buffer, h2.x(), h2.y()), 0xFFFF0000u);
    // Outside the dirty area they never reached the screen.
    EXPECT_EQ(Px(painter.Game, h1.x(), h1.y()), kScreen);
}

TEST_F(RedrawTest, HandsAreNotDrawnInASolitaireGame)
{
    painter.HandMask.Image().fill(0xFF000000);
    painter.Hand1.Image().fill(0xFF00FF00);
    gs.CursorX[1] = 20;
    gs.CursorY[1] = 14;
    gs.CursorZ[1] = 1;
    painter.FullRedraw();
    const QPoint h1 = TileOrigin(19, 13, 0, 1) + QPoint(9, 10);
    // Looks in Buffer, where a hand would land first. The cursor is set as in the two-player test,
    // so the mode alone keeps the hand away.
    EXPECT_EQ(Px(painter.Buffer, h1.x(), h1.y()), kBackground);
}

class OutlineTest : public RedrawTest {
protected:
    // Sets the outline state by hand instead of moving a mouse. SmallBuf gets a colour found
    // nowhere on the board, which shows where the saved patch goes. The repaint comes first, while
    // no outline is on.
    OutlineTest()
    {
        painter.FullRedraw();
        painter.HighlightMode = 1;
        painter.RectShown = true;
        const QPoint o = TileOrigin(9, 7, 0, 1);
        painter.HoverRect = Rect(o.x() + 6, o.y(), o.x() + 52, o.y() + 56);
        painter.SmallBuf.Image().fill(0xFF123456);
    }
    static constexpr QRgb kRed = 0xFFFF0000;
};

TEST_F(OutlineTest, PartialRepaintPutsThePatchBackThenRedrawsTheOutline)
{
    const TRect h = painter.HoverRect;
    // A dirty area far from the outline: the patch goes back, then outline again.
    painter.DirtyRect = Rect(600, 400, 640, 440);
    // The order matters: put the patch back, copy the dirty area, save the patch anew, draw the
    // outline. Saving before the old patch is back would store red lines as board.
    painter.Redraw();
    // SmallBuf now holds the screen under the outline: the patch that was put back.
    EXPECT_EQ(Px(painter.SmallBuf, 20, 20), 0xFF123456u);
    EXPECT_EQ(Px(painter.Game, h.Left + 20, h.Top + 1), kRed);
    EXPECT_EQ(Px(painter.Game, h.Left + 37, h.Top + 20), kRed);
    EXPECT_EQ(Px(painter.Game, h.Left + 20, h.Top + 49), kRed);
    EXPECT_EQ(Px(painter.Game, h.Left + 1, h.Top + 20), kRed);
    EXPECT_EQ(Px(painter.Game, h.Left + 20, h.Top + 20), 0xFF123456u);
}

TEST_F(OutlineTest, FullRepaintSavesTheBoardUnderTheOutline)
{
    const TRect h = painter.HoverRect;
    painter.FullRedraw();
    // The old patch is overwritten by the full copy before the new save, so the marker colour is
    // gone. Row 1 lies on the outline's top line, which shows that the save came before the
    // drawing.
    EXPECT_EQ(Px(painter.SmallBuf, 20, 20), Px(painter.Buffer, h.Left + 20, h.Top + 20));
    EXPECT_EQ(Px(painter.SmallBuf, 20, 1), Px(painter.Buffer, h.Left + 20, h.Top + 1));
    EXPECT_EQ(Px(painter.Game, h.Left + 20, h.Top + 1), kRed);
}

TEST_F(OutlineTest, UnsetHoverRectIsTakenAsATileAtTheCorner)
{
    painter.HoverRect = TRect{};
    painter.DirtyRect = Rect(600, 400, 640, 440);
    EXPECT_NO_THROW(painter.Redraw());
    // An all-zero rectangle still counts as a place: the patch and the outline land at the board's
    // top left corner.
    EXPECT_EQ(Px(painter.Game, 20, 1), kRed);
    EXPECT_EQ(Px(painter.Game, 20, 20), 0xFF123456u);
}

TEST_F(OutlineTest, NoOutlineInOtherModes)
{
    painter.HighlightMode = 2;
    const TRect h = painter.HoverRect;
    painter.FullRedraw();
    EXPECT_EQ(Px(painter.Game, h.Left + 20, h.Top + 1), Px(painter.Buffer, h.Left + 20, h.Top + 1));
    // RectShown is still true here, yet the mode alone keeps the outline off and the saved patch
    // untouched.
    EXPECT_EQ(Px(painter.SmallBuf, 0, 0), 0xFF123456u);
}

TEST_F(RedrawTest, PeindreRepaintsAndPutsBackTheSidePanel)
{
    painter.SaveHof.Image().fill(0xFF00AA00);
    painter.Peindre();
    // With no hall shown, the side panel keeps its white and SaveHof is not copied.
    EXPECT_EQ(Px(painter.HofBox, 10, 10), 0xFFFFFFFFu);
    drawHost.HallShown = true;
    painter.Peindre();
    EXPECT_EQ(FirstDifference(painter.Game.Image(), painter.Buffer.Image(), kBoard), "");
    EXPECT_EQ(Px(painter.HofBox, 10, 10), 0xFF00AA00u);
    // The far corner is checked too, so a copy that is too small would fail.
    EXPECT_EQ(Px(painter.HofBox, 91, 467), 0xFF00AA00u);
    EXPECT_EQ(drawHost.Calls.back(), "HofBoxChanged");
}

TEST_F(RedrawTest, BoardHostHelpersCopyTheBackground)
{
    painter.Buffer.Image().fill(0xFF000000);
    painter.Buffer.canvas().CopyMode = TCopyMode::cmSrcPaint;
    painter.CopyBackgroundToBuffer();
    EXPECT_EQ(FirstDifference(painter.Buffer.Image(), painter.ImageFond.Image(), kBoard), "");
    // Writes the same background straight to Game, which was grey until now, so a full match means
    // the whole board was covered.
    painter.CoverBoardWithBackground();
    EXPECT_EQ(FirstDifference(painter.Game.Image(), painter.ImageFond.Image(), kBoard), "");
}

}  // namespace

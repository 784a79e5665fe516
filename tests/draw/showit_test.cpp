/*
 * Checks how the painter draws one tile into its Buffer against a second, plain implementation of
 * the same rules. ExpectShowIt fills the Buffer with a new random picture, keeps a copy, calls
 * ShowIt and compares the whole Buffer with what Expected builds from that copy. Board positions
 * count from 1 while ShowIt takes 0-based ones, so a tile placed at (11, 7, 1) is drawn as (10, 6,
 * 0).
 */
#include "DrawFixture.h"

namespace {

enum class Overlay { None, First, Second };

class ShowItTest : public DrawTest {
protected:
    ShowItTest() { painter.Buffer.Assign(RandomPicture(kBoardWidth, kBoardHeight, 21)); }

    // The Buffer that drawing tile t at the 0-based (x, y, z) over `before` must give.
    QImage Expected(const QImage& before, int x, int y, int z, int t, bool fivePart, Overlay overlay) const
    {
        QImage out = before.copy();
        const QImage& set = painter.PaiBuffer.Image();
        const QImage& pai = painter.Pai.Image();
        const QPoint o = TileOrigin(x, y, z, painter.LargeWindow);
        const int fx = FaceXY[FaceOf(t)].X;
        const int fy = FaceXY[FaceOf(t)].Y;
        for (int dy = 0; dy < 56; ++dy)
            for (int dx = 0; dx < 46; ++dx) {
                const int bx = o.x() + dx;
                const int by = o.y() + dy;
                if (bx < 0 || by < 0 || bx >= kBoardWidth || by >= kBoardHeight) continue;
                const QRgb d = Px(out, bx, by);
                // The mask keeps the background where it is white and clears it where it is black;
                // the tile image is then ORed in.
                QRgb v = (d & Px(set, 138 + dx, 256 + dy)) | Px(pai, fx + dx, fy + dy);
                // The bottom six rows split into three: columns 0 to 20 are copied without a mask,
                // 21 to 26 go through a small mask of their own, and 27 to 45 keep the background.
                // The middle piece takes the image's last six columns: dx 23, dy 52 reads the mask
                // at (180, 308) and the image at fx + 42.
                if (fivePart && dy >= 50) {
                    if (dx < 21)
                        v = Px(pai, fx + dx, fy + dy);
                    else if (dx < 27)
                        v = (d & Px(set, 178 + dx - 21, 306 + dy - 50)) | Px(pai, fx + 40 + dx - 21, fy + dy);
                    else
                        v = d;
                }
                // The overlay covers the 40 by 50 face area and replaces v outright, without
                // reading the background. It ends at row 49, so it cannot meet the five-part strip
                // below.
                if (overlay != Overlay::None && dx >= 6 && dy < 50) {
                    // Dividing by the 46 by 56 cell gives back the grid cell, which the tileset
                    // lays out in steps of 41 by 51. Face 36 in cell (4, 4) has its glyph at (165,
                    // 205) and its mask 312 rows lower, at (165, 517).
                    const int c = fx / 46;
                    const int r = fy / 56;
                    const int ox = overlay == Overlay::First ? 52 : 98;
                    const QRgb under = Px(set, ox + dx - 6, 256 + dy);
                    v = (under & Px(set, 41 * c + 1 + dx - 6, 51 * r + 313 + dy)) |
                        Px(set, 41 * c + 1 + dx - 6, 51 * r + 1 + dy);
                }
                out.setPixel(bx, by, v);
            }
        return out;
    }

    // Rises with each picture, so the checks in one test get different backgrounds that are still
    // repeatable from run to run.
    unsigned seed = 100;

    // Masked drawing is idempotent, so every check starts from a fresh picture.
    void ExpectShowIt(int x, int y, int z, int t, bool fivePart, Overlay overlay)
    {
        painter.Buffer.Assign(RandomPicture(kBoardWidth, kBoardHeight, seed++));
        const QImage before = painter.Buffer.Image().copy();
        painter.ShowIt(x, y, z, t);
        const QImage want = Expected(before, x, y, z, t, fivePart, overlay);
        EXPECT_EQ(FirstDifference(painter.Buffer.Image(), want, Rect(0, 0, kBoardWidth, kBoardHeight)), "");
    }
};

struct NeighbourCase {
    const char* name;
    int x, y, z;     // 0-based tile being drawn
    int nX, nY, nZ;  // 1-based position of another tile, 0 for none
    bool fivePart;
};

TEST_F(ShowItTest, FivePartDrawingOnlyForATileHalfRightAndOneDown)
{
    // The drawn tile (11, 7, 1) needs a neighbour one column right and two rows down on its own
    // level, here (12, 9, 1). The edge cases put a tile where a wrapped look would land: from (34,
    // 7, 1) the look goes to (35, 9, 1), which a grid 34 wide would read as (1, 10, 1).
    const NeighbourCase cases[] = {
        {"right and down, same level", 10, 6, 0, 12, 9, 1, true},
        {"right and down, level 3", 10, 6, 2, 12, 9, 3, true},
        {"left and down", 10, 6, 0, 10, 9, 1, false},
        {"right and down, one level up", 10, 6, 0, 12, 9, 2, false},
        {"two right and down", 10, 6, 0, 13, 9, 1, false},
        {"right, one row down only", 10, 6, 0, 12, 8, 1, false},
        {"no neighbour", 10, 6, 0, 0, 0, 0, false},
        // At the grid's edges the look falls outside, where nothing lies: a grid
        // without margins would wrap into the next row or level.
        {"last column", 33, 6, 0, 1, 10, 1, false},
        {"row 19", 10, 18, 0, 12, 1, 2, false},
        {"row 20", 10, 19, 0, 12, 2, 2, false},
    };
    for (const NeighbourCase& c : cases) {
        SCOPED_TRACE(c.name);
        gs.Board.Clear();
        Place(5, c.x + 1, c.y + 1, c.z + 1);
        if (c.nX != 0) Place(77, c.nX, c.nY, c.nZ);
        ExpectShowIt(c.x, c.y, c.z, 5, c.fivePart, Overlay::None);
    }
}

TEST_F(ShowItTest, FivePartKeepsTheCornerRightOfTheStripUntouched)
{
    Place(5, 11, 7, 1);
    Place(77, 12, 9, 1);
    const QImage before = painter.Buffer.Image().copy();
    painter.ShowIt(10, 6, 0, 5);
    const QPoint o = TileOrigin(10, 6, 0, 1);
    for (int dy = 50; dy < 56; ++dy)
        for (int dx = 27; dx < 46; ++dx)
            ASSERT_EQ(Px(painter.Buffer, o.x() + dx, o.y() + dy), Px(before, o.x() + dx, o.y() + dy));
}

struct OverlayCase {
    const char* name;
    std::uint8_t GameState::*field1;
    std::uint8_t GameState::*field2;  // nullptr: only field1
    bool colored;
    Overlay expected;
};

TEST_F(ShowItTest, SelectionsHintAndColouredTileGetTheirOverlay)
{
    const OverlayCase cases[] = {
        {"player 1 first", &GameState::P1First, nullptr, false, Overlay::First},
        {"player 1 second", &GameState::P1Second, nullptr, false, Overlay::First},
        {"player 2 first", &GameState::P2First, nullptr, false, Overlay::Second},
        {"player 2 second", &GameState::P2Second, nullptr, false, Overlay::Second},
        {"hint 1", &GameState::HintTile1, nullptr, false, Overlay::Second},
        {"hint 2", &GameState::HintTile2, nullptr, false, Overlay::Second},
        {"coloured", nullptr, nullptr, true, Overlay::Second},
        {"player 1 wins over hint", &GameState::HintTile1, &GameState::P1First, false, Overlay::First},
        {"player 1 wins over player 2", &GameState::P2First, &GameState::P1Second, true, Overlay::First},
        {"none", nullptr, nullptr, false, Overlay::None},
    };
    const int t = 118;  // face 36, a dragon in row 4
    Place(t, 6, 8, 2);
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(c.name);
        gs.P1First = gs.P1Second = gs.P2First = gs.P2Second = gs.HintTile1 = gs.HintTile2 = 0;
        painter.ColoredTile = 0;
        // Another tile's number in every other slot must not mark this one.
        gs.P2Second = 3;
        if (c.field1) gs.*c.field1 = t;
        if (c.field2) gs.*c.field2 = t;
        if (c.colored) painter.ColoredTile = t;
        ExpectShowIt(5, 7, 1, t, false, c.expected);
    }
}

// Tile 10 at (5, 6, 1) is one column right and two rows down from tile 9, so the strip and the
// overlay apply in the same draw.
TEST_F(ShowItTest, OverlayOnTheFivePartDrawing)
{
    Place(9, 4, 4, 1);
    Place(10, 5, 6, 1);
    gs.HintTile2 = 9;
    ExpectShowIt(3, 3, 0, 9, true, Overlay::Second);
}

struct CullCase {
    const char* name;
    TRect dirty;  // in dirty coordinates
    bool drawn;
};

// The edges are half-open: a dirty area ending at l shares no pixel with the tile, one ending at l
// + 1 shares one column. A bottom of -1 alone stands for the whole board, whatever the other sides
// say, while -1 on the other three sides has no such effect.
TEST_F(ShowItTest, CullingByStrictOverlapWithTheDirtyArea)
{
    // Tile at 0-based (10, 6, 1): its image in dirty coordinates.
    const QPoint o = TileOrigin(10, 6, 1, 1);
    // Dirty coordinates lie 26 right of and 19 below those of the Buffer.
    const int l = o.x() + 26;
    const int t = o.y() + 19;
    const int r = l + 46;
    const int b = t + 56;
    const CullCase cases[] = {
        {"whole-board marker", kFullRect, true},
        {"marker by its bottom alone", Rect(500, 400, 600, -1), true},
        {"left, top and right -1 but a real bottom", Rect(-1, -1, -1, 300), false},
        {"inside", Rect(l + 10, t + 10, l + 20, t + 20), true},
        {"one pixel on the left edge", Rect(l - 5, t, l + 1, b), true},
        {"touching the left edge", Rect(l - 5, t, l, b), false},
        {"touching the right edge", Rect(r, t, r + 5, b), false},
        {"one pixel on the right edge", Rect(r - 1, t, r + 5, b), true},
        {"touching the top edge", Rect(l, t - 5, r, t), false},
        {"touching the bottom edge", Rect(l, b, r, b + 5), false},
        {"one pixel on the bottom edge", Rect(l, b - 1, r, b + 5), true},
        {"far away", Rect(0, 0, 30, 30), false},
    };
    Place(40, 11, 7, 2);
    for (const CullCase& c : cases) {
        SCOPED_TRACE(c.name);
        painter.DirtyRect = c.dirty;
        // Cleared so that a 40 found below must come from this call.
        for (auto& col : painter.PickMap)
            col.fill(0);
        painter.Buffer.Assign(RandomPicture(kBoardWidth, kBoardHeight, seed++));
        const QImage before = painter.Buffer.Image().copy();
        painter.ShowIt(10, 6, 1, 40);
        if (c.drawn) {
            const QImage want = Expected(before, 10, 6, 1, 40, false, Overlay::None);
            EXPECT_EQ(FirstDifference(painter.Buffer.Image(), want, Rect(0, 0, kBoardWidth, kBoardHeight)), "");
        } else {
            EXPECT_EQ(FirstDifference(painter.Buffer.Image(), before, Rect(0, 0, kBoardWidth, kBoardHeight)), "");
        }
        // Drawn or not, the tile owns its block.
        EXPECT_EQ(painter.PickMapAt((20 * 10 + 6 - 26) / 3, (25 * 6 - 6 - 40) / 3 + 1), 40);
    }
}

TEST_F(ShowItTest, ImageIsClippedAtTheBufferEdge)
{
    // Column 1 with LargeWindow 0 starts 26 pixels left of the picture.
    painter.LargeWindow = 0;
    // Tile columns 0 to 25 fall off the picture and column 26 lands at x 0, so 20 of the 46
    // columns remain.
    Place(1, 1, 1, 1);
    ExpectShowIt(0, 0, 0, 1, false, Overlay::None);
}

}  // namespace

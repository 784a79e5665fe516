/*
 * Checks the tile images composed in painter.Pai from a tileset picture, and the FaceXY table that
 * gives each face its 46 by 56 cell there. UseTileset loads a picture; the result is read back and
 * compared with Composed, which works out a pixel from the blank tile, the face's mask and its
 * glyph. Random pictures catch wrong offsets, flat colours show the placement, and white or
 * undersized pictures show what is left of an earlier image.
 */
#include "DrawFixture.h"

#include <set>
#include <utility>

namespace {

class TextureTest : public DrawTest {
protected:
    // What ChangeTexture must leave at pixel (dx, dy) of face f's image.
    static QRgb Composed(const QImage& set, int f, int dx, int dy)
    {
        // Pai cells measure 46 by 56, tileset cells 41 by 51. Face 10 in cell (0, 1) therefore has
        // its glyph at (1, 52) and its mask at (1, 364).
        const int c = FaceXY[f].X / 46;
        const int r = FaceXY[f].Y / 56;
        const QRgb blank = Px(set, dx, 256 + dy);
        // The glyph is 40 by 50 and sits in the top right corner, so the six left columns and six
        // bottom rows show the bare blank tile.
        if (dx < 6 || dy >= 50) return blank;
        const QRgb mask = Px(set, 41 * c + 1 + dx - 6, 51 * r + 313 + dy);
        const QRgb glyph = Px(set, 41 * c + 1 + dx - 6, 51 * r + 1 + dy);
        return (blank & mask) | glyph;
    }

    void ExpectComposedFrom(const QImage& set)
    {
        for (int f = 1; f <= kFaceCount; ++f)
            for (int dy = 0; dy < 56; ++dy)
                for (int dx = 0; dx < 46; ++dx)
                    ASSERT_EQ(Px(painter.Pai, FaceXY[f].X + dx, FaceXY[f].Y + dy), Composed(set, f, dx, dy))
                        << "face " << f << " at " << dx << "," << dy;
    }
};

TEST_F(TextureTest, FaceTableIsRescaledToTheTileImageGrid)
{
    // Face: grid column and row, as the tileset picture lays them out.
    const std::pair<int, std::pair<int, int>> cells[] = {
        {1, {0, 2}},  {9, {8, 2}},  {10, {0, 1}}, {18, {8, 1}}, {19, {0, 0}}, {27, {8, 0}}, {28, {0, 4}},
        {31, {3, 4}}, {32, {0, 3}}, {35, {3, 3}}, {36, {4, 4}}, {38, {6, 4}}, {39, {4, 3}}, {42, {7, 3}},
    };
    for (const auto& [f, cr] : cells) {
        EXPECT_EQ(FaceXY[f].X, 46 * cr.first) << f;
        EXPECT_EQ(FaceXY[f].Y, 56 * cr.second) << f;
    }
    // Every face has a cell of its own; (8, 3), (7, 4) and (8, 4) stay free.
    std::set<std::pair<int, int>> used;
    // The set drops duplicates, so 42 entries prove that no two faces share one of the 45 cells.
    for (int f = 1; f <= kFaceCount; ++f)
        used.insert({FaceXY[f].X / 46, FaceXY[f].Y / 56});
    EXPECT_EQ(used.size(), 42u);
    EXPECT_EQ(used.count({8, 3}) + used.count({7, 4}) + used.count({8, 4}), 0u);
}

// A second scaling that moved the cells would break the division by 46 and 56 that the lookups
// here rely on.
TEST_F(TextureTest, RescalingTwiceChangesNothing)
{
    const auto before = FaceXY;
    RescaleFaceXY();
    for (int f = 1; f <= kFaceCount; ++f) {
        EXPECT_EQ(FaceXY[f].X, before[f].X);
        EXPECT_EQ(FaceXY[f].Y, before[f].Y);
    }
}

TEST_F(TextureTest, BlankMaskAndGlyphLandExactlyForAllFaces)
{
    const QImage set = RandomPicture(369, 567, 11);
    UseTileset(set);
    ExpectComposedFrom(set);
    // The copy mode left on the canvas belongs to the result: it must be OR, not a plain copy.
    EXPECT_EQ(painter.Pai.canvas().CopyMode, TCopyMode::cmSrcPaint);
}

TEST_F(TextureTest, GlyphSitsFlushTopRightSixFromLeftAndBottom)
{
    // Distinct flat colours per region make the placement readable.
    QImage set = Filled(369, 567, 0xFF000000);
    for (int y = 256; y < 312; ++y)
        for (int x = 0; x < 46; ++x)
            set.setPixel(x, y, 0xFF0000FF);  // blank tile
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 9; ++c)
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 40; ++x) {
                    set.setPixel(41 * c + 1 + x, 51 * r + 313 + y, 0xFF000000);  // mask: black
                    set.setPixel(41 * c + 1 + x, 51 * r + 1 + y, 0xFF00FF00);    // glyph: green
                }
    UseTileset(set);
    for (int f = 1; f <= kFaceCount; ++f) {
        const int x = FaceXY[f].X;
        const int y = FaceXY[f].Y;
        // The probes sit on both sides of a border: column 5 is blank and 6 glyph, row 49 glyph
        // and 50 blank.
        EXPECT_EQ(Px(painter.Pai, x + 5, y), 0xFF0000FFu) << f;
        EXPECT_EQ(Px(painter.Pai, x + 6, y), 0xFF00FF00u) << f;
        EXPECT_EQ(Px(painter.Pai, x + 45, y), 0xFF00FF00u) << f;
        EXPECT_EQ(Px(painter.Pai, x + 45, y + 49), 0xFF00FF00u) << f;
        EXPECT_EQ(Px(painter.Pai, x + 45, y + 50), 0xFF0000FFu) << f;
        EXPECT_EQ(Px(painter.Pai, x + 6, y + 50), 0xFF0000FFu) << f;
    }
}

// White leaves the blank tile unchanged under AND and black adds no colour under OR, so mask and
// glyph have no effect.
TEST_F(TextureTest, WhiteMasksAndBlackGlyphsGiveTheBlankTile)
{
    QImage set = RandomPicture(369, 567, 12);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 9; ++c)
            for (int y = 0; y < 50; ++y)
                for (int x = 0; x < 40; ++x) {
                    set.setPixel(41 * c + 1 + x, 51 * r + 313 + y, 0xFFFFFFFF);
                    set.setPixel(41 * c + 1 + x, 51 * r + 1 + y, 0xFF000000);
                }
    UseTileset(set);
    for (int f = 1; f <= kFaceCount; ++f)
        for (int dy = 0; dy < 56; ++dy)
            for (int dx = 0; dx < 46; ++dx)
                ASSERT_EQ(Px(painter.Pai, FaceXY[f].X + dx, FaceXY[f].Y + dy), Px(set, dx, 256 + dy)) << "face " << f;
}

TEST_F(TextureTest, NothingOfThePreviousTilesetSurvives)
{
    UseTileset(Filled(369, 567, 0xFFFFFFFF));  // white everywhere: would show through any gap
    const QImage second = RandomPicture(369, 567, 13);
    UseTileset(second);
    ExpectComposedFrom(second);
}

TEST_F(TextureTest, SmallPictureLeavesWhatItCannotSupply)
{
    // Only the top 250 rows: blank tile, masks and lower glyph rows are missing.
    UseTileset(Filled(369, 567, 0xFF102030));
    const QImage small = RandomPicture(200, 250, 14);
    UseTileset(small);
    for (int f = 1; f <= kFaceCount; ++f) {
        const int c = FaceXY[f].X / 46;
        const int r = FaceXY[f].Y / 56;
        // Blank and mask missing: the old pixel stays, then the glyph (if readable) is ORed in.
        for (int dy = 0; dy < 50; ++dy)
            for (int dx = 6; dx < 46; ++dx) {
                const int gx = 41 * c + 1 + dx - 6;
                const int gy = 51 * r + 1 + dy;
                // The picture ends inside cell column 4, which starts at x 165 and so has 35
                // readable columns; column 5 starts at 206 and adds nothing. An old 0xFF102030
                // with a glyph pixel 0xFF010203 gives 0xFF112233.
                const QRgb glyph = gx < 200 && gy < 250 ? Px(small, gx, gy) : 0;
                ASSERT_EQ(Px(painter.Pai, FaceXY[f].X + dx, FaceXY[f].Y + dy), 0xFF102030u | glyph)
                    << "face " << f << " at " << dx << "," << dy;
            }
    }
}

}  // namespace

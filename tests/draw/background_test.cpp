/*
 * Checks how the painter fills the board's background from a picture file, from the plain setting
 * and from the lower part of a theme. Pictures built in memory are saved to a temporary directory,
 * loaded through the painter and compared pixel by pixel with what ImageFond holds and, in several
 * tests, with its copy in Buffer. Loading failures must throw and leave the earlier pictures in
 * place.
 */
#include "DrawFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr TRect kBoard{0, 0, kBoardWidth, kBoardHeight};

// Pixel (x, y) of a w x h picture that tells its position apart.
QRgb Pattern(int x, int y) { return qRgb(x & 0xFF, y & 0xFF, ((x >> 8) << 4) | (y >> 8)); }

// The blue part carries the high bits, so positions stay distinct past 255: x = 300 gives red 44
// and blue 16 in the top row, while x = 44 gives red 44 and blue 0.
QImage PatternPicture(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, Pattern(x, y));
    return img;
}

class BackgroundTest : public DrawTest {
protected:
    QString Save(const QImage& img, const char* name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(img.save(path, "BMP"));
        return path;
    }
    // Writes the bytes as they are, for files that are no valid picture. The file is closed when f
    // goes out of scope, before the painter opens the path.
    QString Write(const QByteArray& data, const char* name)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }
    QTemporaryDir dir;
};

struct TilingCase {
    int w, h;
    std::vector<QPoint> corners;
};

// Corners go row by row, and one that falls exactly on the right or bottom edge still counts:
// width 352 gives 0, 352 and 704. A picture that covers the whole 704 x 468 board is the exception
// and gets a single corner, whereas 704 x 467 gets four.
TEST(BackgroundTiles, CornersIncludeTheRightAndBottomEdges)
{
    const TilingCase cases[] = {
        {704, 468, {{0, 0}}},
        {900, 700, {{0, 0}}},
        {1000, 300, {{0, 0}, {0, 300}}},
        {300, 600, {{0, 0}, {300, 0}, {600, 0}}},
        {300, 200, {{0, 0}, {300, 0}, {600, 0}, {0, 200}, {300, 200}, {600, 200}, {0, 400}, {300, 400}, {600, 400}}},
        {352, 234, {{0, 0}, {352, 0}, {704, 0}, {0, 234}, {352, 234}, {704, 234}, {0, 468}, {352, 468}, {704, 468}}},
        {704, 467, {{0, 0}, {704, 0}, {0, 467}, {704, 467}}},
    };
    for (const TilingCase& c : cases)
        EXPECT_EQ(BackgroundTiles(c.w, c.h), c.corners) << c.w << " x " << c.h;
    // A size of 0 must give an empty list, since steps of 0 would never reach the edge.
    EXPECT_TRUE(BackgroundTiles(0, 100).empty());
    EXPECT_TRUE(BackgroundTiles(100, 0).empty());
}

TEST_F(BackgroundTest, PictureIsTiledOrDrawnOnceAndCoversEveryPixel)
{
    const std::pair<int, int> sizes[] = {{704, 468}, {800, 500}, {1000, 300}, {300, 200}, {352, 234}, {7, 5}};
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        // White does not occur in the pattern, so any pixel the painter leaves out shows up.
        painter.ImageFond.Image().fill(0xFFFFFFFF);
        painter.NouveauFond(Save(PatternPicture(w, h), "bg.bmp"));
        // For a picture of 7 x 5 the board's pixel (703, 467) must show the picture's pixel (3,
        // 2). Pictures larger than the board are cut off and not scaled.
        for (int y = 0; y < kBoardHeight; ++y)
            for (int x = 0; x < kBoardWidth; ++x)
                ASSERT_EQ(Px(painter.ImageFond, x, y), Pattern(x % w, y % h)) << x << "," << y;
        EXPECT_EQ(FirstDifference(painter.Buffer.Image(), painter.ImageFond.Image(), kBoard), "");
    }
}

TEST_F(BackgroundTest, NewBackgroundReachesTheScreenAtOnceWhileStopped)
{
    // The fixture starts with Stopped false; here Game must receive the picture without a further
    // call.
    gs.Stopped = true;
    painter.NouveauFond(Save(PatternPicture(300, 200), "bg.bmp"));
    EXPECT_EQ(FirstDifference(painter.Game.Image(), painter.ImageFond.Image(), kBoard), "");
}

TEST_F(BackgroundTest, NoneIsTealWithABlackFrame)
{
    painter.NoneBackground();
    for (int y = 0; y < kBoardHeight; ++y)
        for (int x = 0; x < kBoardWidth; ++x) {
            const bool frame = x == 0 || y == 0 || x == kBoardWidth - 1 || y == kBoardHeight - 1;
            ASSERT_EQ(Px(painter.ImageFond, x, y), frame ? qRgb(0, 0, 0) : qRgb(0, 128, 128)) << x << "," << y;
        }
    EXPECT_EQ(FirstDifference(painter.Buffer.Image(), painter.ImageFond.Image(), kBoard), "");
}

TEST_F(BackgroundTest, UnreadableOrMissingPictureKeepsThePreviousBackground)
{
    painter.NouveauFond(Save(PatternPicture(300, 200), "good.bmp"));
    // Full copies, so later painting cannot change what the results are compared with.
    const QImage fond = painter.ImageFond.Image().copy();
    const QImage buffer = painter.Buffer.Image().copy();
    const QImage game = painter.Game.Image().copy();

    QByteArray zeroWidth("BM");
    // With the two letters this makes 54 bytes, the length of the two headers of a BMP file.
    // Numbers are stored low byte first, so setting one byte is enough for each small value.
    zeroWidth.append(QByteArray(52, '\0'));
    zeroWidth[10] = 54;  // pixel data offset
    zeroWidth[14] = 40;  // header size; width 0, height 0
    zeroWidth[26] = 1;   // planes
    zeroWidth[28] = 24;  // bits

    EXPECT_THROW(painter.NouveauFond(Write(zeroWidth, "zero.bmp")), EInvalidPictureError);
    EXPECT_THROW(painter.NouveauFond(Write("garbage", "garbage.bmp")), EInvalidPictureError);
    EXPECT_THROW(painter.NouveauFond(dir.filePath("missing.bmp")), EFileOpenError);
    EXPECT_EQ(FirstDifference(painter.ImageFond.Image(), fond, kBoard), "");
    EXPECT_EQ(FirstDifference(painter.Buffer.Image(), buffer, kBoard), "");
    EXPECT_EQ(FirstDifference(painter.Game.Image(), game, kBoard), "");
    // The picture kept for tiling is also still the 300 pixel wide one, not just what was painted
    // from it.
    EXPECT_EQ(painter.BackgroundBitmap.Width(), 300);
}

class ThemeTest : public BackgroundTest {
protected:
    static constexpr QRgb kPanel = 0xFF00C000;

    // A theme whose tileset, side panel and board regions hold different pictures.
    static QImage Theme(int w, int h)
    {
        // This colour remains wherever none of the three regions reaches, so a copy from the wrong
        // place stands out.
        QImage theme = Filled(w, h, 0xFFABCDEF);
        const QImage tiles = RandomPicture(369, 567, 31);
        const QImage board = RandomPicture(704, 468, 32);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                if (x < 369 && y < 567)
                    theme.setPixel(x, y, tiles.pixel(x, y));
                else if (x >= 612 && y >= 100 && y < 568)
                    theme.setPixel(x, y, kPanel);
                // The board picture is 704 x 468, so w may be at most 704 and h at most 568 + 468
                // = 1036, or pixel() would be asked for a position outside it.
                if (y >= 568) theme.setPixel(x, y, board.pixel(x, y - 568));
            }
        return theme;
    }
};

TEST_F(ThemeTest, RegionsGoToTheBackgroundAndTheTiles)
{
    const QImage theme = Theme(704, 1036);
    painter.LoadTileset(Save(theme, "theme.bmp"));
    painter.CopyThemeBackground();
    painter.ChangeTexture();
    for (int y = 0; y < kBoardHeight; ++y)
        for (int x = 0; x < kBoardWidth; ++x)
            ASSERT_EQ(Px(painter.ImageFond, x, y), Px(theme, x, y + 568)) << x << "," << y;
    EXPECT_EQ(FirstDifference(painter.Buffer.Image(), painter.ImageFond.Image(), kBoard), "");

    // The tiles come from the picture's upper part, exactly as from a tileset.
    Painter reference(gs, drawHost);
    // The second painter gets the tile region alone, as a plain tileset, and must cut the same
    // faces from it.
    reference.PaiBuffer.Assign(theme.copy(0, 0, 369, 567));
    reference.ChangeTexture();
    for (int f = 1; f <= kFaceCount; ++f) {
        const TRect r = Rect(FaceXY[f].X, FaceXY[f].Y, FaceXY[f].X + 46, FaceXY[f].Y + 56);
        ASSERT_EQ(FirstDifference(painter.Pai.Image(), reference.Pai.Image(), r), "") << "face " << f;
    }
    // The side panel region is left where the panel reads it.
    EXPECT_EQ(Px(painter.PaiBuffer, kThemePanelRect.Left, kThemePanelRect.Top), kPanel);
    // Right and Bottom are exclusive, so the last pixel of the panel lies one before them.
    EXPECT_EQ(Px(painter.PaiBuffer, kThemePanelRect.Right - 1, kThemePanelRect.Bottom - 1), kPanel);
}

TEST_F(ThemeTest, SmallerThemeNeverReadsOutsideItself)
{
    const QImage theme = Theme(500, 800);
    painter.LoadTileset(Save(theme, "small.bmp"));
    painter.CopyThemeBackground();
    for (int y = 0; y < kBoardHeight; ++y)
        for (int x = 0; x < kBoardWidth; ++x) {
            // The board part starts at row 568, so this theme supplies 800 - 568 = 232 rows of 500
            // pixels. From column 500 or row 232 on, the colour the fixture filled in must remain.
            const bool inside = x < 500 && y + 568 < 800;
            ASSERT_EQ(Px(painter.ImageFond, x, y), inside ? Px(theme, x, y + 568) : kBackground) << x << "," << y;
        }
}

TEST_F(ThemeTest, UnreadableTilesetKeepsThePreviousPicture)
{
    const QImage theme = Theme(704, 1036);
    painter.LoadTileset(Save(theme, "theme.bmp"));
    EXPECT_THROW(painter.LoadTileset(Write("nope", "bad.bmp")), EInvalidPictureError);
    EXPECT_THROW(painter.LoadTileset(dir.filePath("gone.bmp")), EFileOpenError);
    // Checked first because the comparison below reads 704 x 1036 pixels from both pictures.
    ASSERT_EQ(painter.PaiBuffer.Width(), 704);
    EXPECT_EQ(FirstDifference(painter.PaiBuffer.Image(), theme, Rect(0, 0, 704, 1036)), "");
}

}  // namespace

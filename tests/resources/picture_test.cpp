// The game's pictures must fit the masked drawing: every image black where its
// mask lets the board through, masks one bit deep, overlays opaque and distinct.
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <vector>

namespace {

QString resource(const char* name) { return QStringLiteral(VELMAR_RESOURCES "/") + QString::fromLatin1(name); }

// A file that is missing or unreadable yields a null image, which the conversion passes on, so
// callers check isNull where it matters. The common format lets pictures of different depths be
// compared.
QImage load(const char* name)
{
    QImage img(resource(name));
    return img.convertToFormat(QImage::Format_RGB32);
}

// pixel() returns FF in the alpha byte for this format. It is cut off so that colours can be
// compared with plain 0xRRGGBB values.
QRgb rgb(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFFu; }

constexpr QRgb kBlack = 0x000000u, kWhite = 0xFFFFFFu;

// Grid cell of each face, as the game composes its tile images.
QPoint faceCell(int face)
{
    // Gives column and row for faces 1 to 42; other numbers are not caught. Rows 0 to 2 hold nine
    // faces each. Rows 3 and 4 are shared: row 3 has faces 32 to 35, then 39 to 42, and row 4 has
    // 28 to 31, then 36 to 38.
    if (face <= 9) return {face - 1, 2};
    if (face <= 18) return {face - 10, 1};
    if (face <= 27) return {face - 19, 0};
    if (face <= 31) return {face - 28, 4};
    if (face <= 35) return {face - 32, 3};
    if (face <= 38) return {face - 32, 4};
    return {face - 35, 3};
}

// Cells are 41 by 51 pixels, with one pixel of border before each 40 by 50 glyph. Face 42, in
// column 7 of row 3, starts at 41 * 7 + 1 = 288 and 51 * 3 + 1 = 154.
QRect glyphRect(int face)
{
    const QPoint c = faceCell(face);
    return {41 * c.x() + 1, 51 * c.y() + 1, 40, 50};
}

// The masks repeat the glyph grid 312 pixels lower, just beneath the tile row, which ends at 256 +
// 56. The last mask row ends at 312 + 51 * 4 + 1 + 50 = 567, the minimum height demanded of a
// tileset.
QRect glyphMaskRect(int face) { return glyphRect(face).translated(0, 312); }

// The blank tile and its mask are 46 by 56, while a face is 40 by 50 and begins 6 pixels in from
// the tile's left edge. The overlays have the size of the face, not of the tile.
const QRect kBlank(0, 256, 46, 56), kOverlay1(52, 256, 40, 50), kOverlay2(98, 256, 40, 50), kTileMask(138, 256, 46, 56);

// Pixels where `image` is not black although `mask` is white.
int bleeding(const QImage& img, const QRect& image, const QRect& mask)
{
    // White in the mask keeps the board during the AND, and the image is then put on by OR. A
    // pixel that is not black there would add its bits to the board's colour. The size is taken
    // from image, so mask must be at least as large.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (rgb(img, mask.x() + x, mask.y() + y) == kWhite && rgb(img, image.x() + x, image.y() + y) != kBlack) ++n;
    return n;
}

int notOneBit(const QImage& img, const QRect& r)
{
    int n = 0;
    // QRect's bottom and right are the last pixels inside it, hence the <= in both loops.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (rgb(img, x, y) != kBlack && rgb(img, x, y) != kWhite) ++n;
    return n;
}

// Counts over the size of ra; rb supplies just its corner.
int differing(const QImage& a, const QRect& ra, const QImage& b, const QRect& rb)
{
    int n = 0;
    for (int y = 0; y < ra.height(); ++y)
        for (int x = 0; x < ra.width(); ++x)
            if (rgb(a, ra.x() + x, ra.y() + y) != rgb(b, rb.x() + x, rb.y() + y)) ++n;
    return n;
}

// A face as the game shows it: the plain face, the glyph mask by AND, the glyph by OR.
QImage shownFace(const QImage& ts, int face)
{
    // A black mask pixel clears the plain face and lets the glyph's colour in. A white one keeps
    // the plain face, provided the glyph is black there, which GlyphsAreBlackOutsideTheirMasks
    // makes sure of.
    QImage out(40, 50, QImage::Format_RGB32);
    const QRect g = glyphRect(face), m = glyphMaskRect(face);
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 40; ++x)
            out.setPixel(x, y,
                         (rgb(ts, 6 + x, 256 + y) & rgb(ts, m.x() + x, m.y() + y)) | rgb(ts, g.x() + x, g.y() + y));
    return out;
}

struct Tileset {
    const char* file;
    int minWidth, minHeight;
};

// GoogleTest finds this function by its name and argument type, and prints the file name in
// messages instead of the raw bytes of the struct.
void PrintTo(const Tileset& t, std::ostream* os) { *os << t.file; }

class TilesetPicture : public ::testing::TestWithParam<Tileset> {
protected:
    // The picture is loaded afresh for each test. A fatal failure in SetUp makes GoogleTest skip
    // the test body, so the tests need not check for a null image.
    void SetUp() override
    {
        img = load(GetParam().file);
        ASSERT_FALSE(img.isNull()) << GetParam().file;
    }
    QImage img;
};

TEST_P(TilesetPicture, HoldsTheWholeLayout)
{
    // A minimum and not an exact size, because oriental.bmp holds the same layout in the corner of
    // a larger picture.
    EXPECT_GE(img.width(), GetParam().minWidth);
    EXPECT_GE(img.height(), GetParam().minHeight);
}

TEST_P(TilesetPicture, MasksAreOneBitDeep)
{
    EXPECT_EQ(notOneBit(img, kTileMask), 0);
    for (int face = 1; face <= 42; ++face)
        EXPECT_EQ(notOneBit(img, glyphMaskRect(face)), 0) << "face " << face;
}

TEST_P(TilesetPicture, TileIsBlackOutsideItsMask)
{
    EXPECT_EQ(bleeding(img, kBlank, kTileMask), 0);
    // The outline cuts the corners off, and the whole face inside it is solid.
    EXPECT_EQ(rgb(img, kTileMask.x(), kTileMask.y()), kWhite);
    EXPECT_EQ(rgb(img, kTileMask.right(), kTileMask.bottom()), kWhite);
    // The face covers x 6 to 45 and y 0 to 49 of the tile. A rim of one pixel is left out, which
    // gives 7 to 44 and 1 to 48. ASSERT stops at the first hole instead of listing them all.
    for (int y = 1; y < 49; ++y)
        for (int x = 7; x < 45; ++x)
            ASSERT_EQ(rgb(img, kTileMask.x() + x, kTileMask.y() + y), kBlack) << x << "," << y;
}

TEST_P(TilesetPicture, GlyphsAreBlackOutsideTheirMasks)
{
    for (int face = 1; face <= 42; ++face)
        EXPECT_EQ(bleeding(img, glyphRect(face), glyphMaskRect(face)), 0) << "face " << face;
}

TEST_P(TilesetPicture, EveryFaceDrawsSomethingOfItsOwn)
{
    std::vector<QImage> shown;
    for (int face = 1; face <= 42; ++face) {
        shown.push_back(shownFace(img, face));
        // Counts the pixels where the mask lets the glyph in. At least 60 of the 2000 are wanted,
        // so an empty or nearly empty cell fails.
        int inked = 0;
        const QRect m = glyphMaskRect(face);
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 40; ++x)
                inked += rgb(img, m.x() + x, m.y() + y) == kBlack;
        EXPECT_GE(inked, 60) << "face " << face;
    }
    const QRect all(0, 0, 40, 50);
    // b starts after a, so each of the 861 pairs is compared once. The composed faces are compared
    // and not the bare glyphs, since a player sees those.
    for (int a = 0; a < 42; ++a)
        for (int b = a + 1; b < 42; ++b)
            EXPECT_GE(differing(shown[a], all, shown[b], all), 20) << "faces " << a + 1 << " and " << b + 1;
}

TEST_P(TilesetPicture, OverlaysAreOpaqueAndStandOut)
{
    const QRect face(6, 256, 40, 50);
    for (const QRect& o : {kOverlay1, kOverlay2}) {
        for (int y = 1; y < 49; ++y)
            for (int x = 1; x < 39; ++x)
                ASSERT_NE(rgb(img, o.x() + x, o.y() + y), kBlack) << "overlay at " << o.x() << ": " << x << "," << y;
        // At least 1501 of the 2000 pixels must differ, both from the plain face and, below,
        // between the two overlays.
        EXPECT_GT(differing(img, o, img, face), 40 * 50 * 3 / 4);
    }
    EXPECT_GT(differing(img, kOverlay1, img, kOverlay2), 40 * 50 * 3 / 4);
}

// Flowers pair with any flower and seasons with any season, so the eye must
// sort a tile into its family before it reads the picture.
constexpr int kFlowers[] = {28, 29, 30, 31}, kSeasons[] = {32, 33, 34, 35};

// The colour drawn most often among the inked pixels of a face's area.
QRgb commonInk(const QImage& ts, int face, const QRect& area)
{
    std::vector<std::pair<QRgb, int>> seen;
    const QRect g = glyphRect(face), m = glyphMaskRect(face);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            // Pixels outside the mask are black filler and would otherwise win the count.
            if (rgb(ts, m.x() + x, m.y() + y) != kBlack) continue;
            const QRgb c = rgb(ts, g.x() + x, g.y() + y);
            auto it = std::find_if(seen.begin(), seen.end(), [c](const auto& e) { return e.first == c; });
            if (it == seen.end())
                seen.push_back({c, 1});
            else
                ++it->second;
        }
    // An area without ink gives white. If that happened to both families, their distance would be
    // 0 and the index colour test would fail.
    if (seen.empty()) return kWhite;
    // When two colours are equally frequent, the one met first wins, because max_element returns
    // the first of equals.
    return std::max_element(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

// Straight-line distance in RGB, from 0 to about 442 between black and white.
double distance(QRgb a, QRgb b) { return std::hypot(qRed(a) - qRed(b), qGreen(a) - qGreen(b), qBlue(a) - qBlue(b)); }

TEST_P(TilesetPicture, FlowersAndSeasonsCarryOneIndexColourEach)
{
    // The index area is measured from the glyph's own corner and covers x 3 to 6 and y 3 to 8, 24
    // pixels in all.
    const QRect corner(3, 3, 4, 6);
    const QRgb flower = commonInk(img, kFlowers[0], corner), season = commonInk(img, kSeasons[0], corner);
    // The first face of each family sets the colour, and the other three are compared with it.
    for (int i = 1; i < 4; ++i) {
        EXPECT_EQ(commonInk(img, kFlowers[i], corner), flower) << "face " << kFlowers[i];
        EXPECT_EQ(commonInk(img, kSeasons[i], corner), season) << "face " << kSeasons[i];
    }
    EXPECT_GT(distance(flower, season), 120) << std::hex << flower << " " << season;
}

// Seen from afar a face is a few blobs of colour: there each flower must look
// nearer to some other flower than to any season, and each season likewise.
TEST_P(TilesetPicture, FlowersAndSeasonsPartAtAGlance)
{
    // Blocks of 5 divide 40 by 50 evenly into 80, so each face becomes a list of 240 numbers. Sums
    // serve as well as averages, since every block has 25 pixels.
    constexpr int kBlock = 5;
    auto blur = [&](int face) {
        const QImage shown = shownFace(img, face);
        std::vector<double> v;
        for (int by = 0; by < 50; by += kBlock)
            for (int bx = 0; bx < 40; bx += kBlock) {
                double r = 0, g = 0, b = 0;
                for (int y = by; y < by + kBlock; ++y)
                    for (int x = bx; x < bx + kBlock; ++x) {
                        const QRgb c = rgb(shown, x, y);
                        r += qRed(c), g += qGreen(c), b += qBlue(c);
                    }
                v.insert(v.end(), {r, g, b});
            }
        return v;
    };
    // The square root is left out, as the distances are merely compared with one another.
    auto apart = [](const std::vector<double>& a, const std::vector<double>& b) {
        double d = 0;
        for (std::size_t i = 0; i < a.size(); ++i)
            d += (a[i] - b[i]) * (a[i] - b[i]);
        return d;
    };
    std::vector<std::vector<double>> blurred;
    for (int face = 28; face <= 35; ++face)
        blurred.push_back(blur(face));
    for (int a = 0; a < 8; ++a) {
        // Both start above any distance that can occur, so the first comparison in each family
        // replaces them.
        double ownFamily = 1e300, otherFamily = 1e300;
        for (int b = 0; b < 8; ++b) {
            if (a == b) continue;
            // Indices 0 to 3 are flowers and 4 to 7 seasons. The reference picks which of the two
            // minima the next line lowers.
            double& nearest = (a < 4) == (b < 4) ? ownFamily : otherFamily;
            nearest = std::min(nearest, apart(blurred[a], blurred[b]));
        }
        EXPECT_LT(ownFamily, otherFamily) << "face " << a + 28;
    }
}

// A caption is legible at 1x when it is tall enough for its strokes and drawn
// in one flat ink: blended edge pixels, cut to a one-bit mask, close it up.
TEST_P(TilesetPicture, BonusCaptionsAreTallAndInOneInk)
{
    for (int face = 28; face <= 35; ++face) {
        const QRect g = glyphRect(face), m = glyphMaskRect(face);
        std::vector<QRgb> inks;
        // Starting with top below bottom lets the first inked pixel set both. If there is none,
        // the height comes out as -1 - 50 + 1 = -50 and fails.
        int top = 50, bottom = -1;
        // The caption is looked for in the lowest 17 rows, so any other ink down there would count
        // as a second colour. The 14 rows demanded nearly fill the strip.
        for (int y = 33; y < 50; ++y)
            for (int x = 0; x < 40; ++x) {
                if (rgb(img, m.x() + x, m.y() + y) != kBlack) continue;
                const QRgb c = rgb(img, g.x() + x, g.y() + y);
                if (std::find(inks.begin(), inks.end(), c) == inks.end()) inks.push_back(c);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_EQ(inks.size(), 1u) << "face " << face;
        EXPECT_GE(bottom - top + 1, 14) << "face " << face;
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, TilesetPicture,
                         ::testing::Values(Tileset{"pai.bmp", 369, 567}, Tileset{"darkpai.bmp", 369, 567},
                                           Tileset{"oriental.bmp", 704, 1036}),
                         [](const auto& info) {
                             // Test names may not contain a dot, so "darkpai.bmp" is cut to
                             // "darkpai".
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

TEST(ThemePicture, IsExactlyTheThemeSize)
{
    const QImage theme = load("oriental.bmp");
    // The size is exact because the side panel is cut from the right edge, which must lie at 612 +
    // 92 = 704.
    EXPECT_EQ(theme.width(), 704);
    EXPECT_EQ(theme.height(), 1036);
}

// WCAG's relative luminance and contrast ratio.
double luminance(QRgb c)
{
    // Turns a stored channel value into linear light: 0 stays 0 and 255 becomes 1.
    auto lin = [](int v) {
        const double s = v / 255.0;
        return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

double contrast(QRgb a, QRgb b)
{
    // Ordering the two makes the arguments interchangeable. The result runs from 1 for equal
    // colours to 1.05 / 0.05 = 21 for black and white.
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The side panel's yellow, white and aqua texts stand between x 15 and 85, y 50 and 406.
void expectPanelReadable(const QImage& img, const QRect& panel)
{
    // A failed ASSERT leaves this helper and not the test that called it.
    ASSERT_EQ(panel.size(), QSize(92, 468));
    for (QRgb text : {qRgb(255, 255, 0), qRgb(255, 255, 255), qRgb(0, 255, 255)}) {
        // 100 lies above the highest contrast possible, 21, so the first pixel replaces it.
        double worst = 100;
        // The area reaches a little past the texts on all sides, and its worst pixel decides: one
        // bright spot behind a letter is enough to fail. The limit of 4.5 is WCAG's minimum for
        // normal text.
        for (int y = 48; y < 408; ++y)
            for (int x = 12; x < 86; ++x)
                worst = std::min(worst, contrast(text, rgb(img, panel.x() + x, panel.y() + y)));
        EXPECT_GE(worst, 4.5) << std::hex << text;
    }
}

TEST(SidePanel, HallOfFamePictureKeepsTheTextsReadable)
{
    const QImage hof = load("hof.bmp");
    ASSERT_FALSE(hof.isNull());
    expectPanelReadable(hof, hof.rect());
}

TEST(SidePanel, ThemePanelKeepsTheTextsReadable)
{
    expectPanelReadable(load("oriental.bmp"), QRect(612, 100, 92, 468));
}

TEST(Backgrounds, CoverTheBoardOrTileIt)
{
    // A tile must fit a whole number of times both ways. One of 64 by 36 would do, going 11 times
    // into 704 and 13 times into 468.
    for (const char* name : {"kanji.bmp", "dragons.bmp"}) {
        const QImage bg = load(name);
        ASSERT_FALSE(bg.isNull()) << name;
        EXPECT_GT(bg.width(), 0);
        EXPECT_GT(bg.height(), 0);
        // Full size, or a tile that divides the board so the repeat meets itself.
        EXPECT_TRUE(bg.size() == QSize(704, 468) || (704 % bg.width() == 0 && 468 % bg.height() == 0)) << name;
    }
}

TEST(Hands, AreBlackOutsideTheirSharedMask)
{
    const QImage mask = load("handmask.bmp");
    ASSERT_EQ(mask.size(), QSize(32, 32));
    EXPECT_EQ(notOneBit(mask, mask.rect()), 0);
    int covered = 0;
    for (const char* name : {"hand1.bmp", "hand2.bmp"}) {
        const QImage hand = load(name);
        ASSERT_EQ(hand.size(), QSize(32, 32)) << name;
        int n = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (rgb(mask, x, y) == kWhite && rgb(hand, x, y) != kBlack) ++n;
        EXPECT_EQ(n, 0) << name;
    }
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            covered += rgb(mask, x, y) == kBlack;
    // Between 201 and 923 of the 1024 pixels must be covered, so a mask that is all white or all
    // black, with which the loop above could prove little, does not pass.
    EXPECT_GT(covered, 200);
    EXPECT_LT(covered, 32 * 32 - 100);
}

TEST(Hands, PlayerOneIsGreenAndPlayerTwoCyan)
{
    const QImage mask = load("handmask.bmp");
    // Returns channel totals over the covered pixels, not means. The pixel count is the same for
    // all three channels, so the ratios tested below come out the same.
    auto average = [&](const char* name) {
        const QImage hand = load(name);
        double r = 0, g = 0, b = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (rgb(mask, x, y) == kBlack) {
                    r += qRed(hand.pixel(x, y));
                    g += qGreen(hand.pixel(x, y));
                    b += qBlue(hand.pixel(x, y));
                }
        return std::array<double, 3>{r, g, b};
    };
    const auto one = average("hand1.bmp"), two = average("hand2.bmp");
    EXPECT_GT(one[1], 1.5 * one[0]);
    EXPECT_GT(one[1], 1.5 * one[2]);
    // Cyan is green and blue together, so each of them is compared with red and not with the
    // other.
    EXPECT_GT(two[1], 1.5 * two[0]);
    EXPECT_GT(two[2], 1.5 * two[0]);
}

struct SmallPicture {
    const char* file;
    int width, height;
};

TEST(SmallPictures, HaveTheirSizes)
{
    for (const auto& p : {SmallPicture{"splash.bmp", 253, 128}, SmallPicture{"jewel.png", 15, 15},
                          SmallPicture{"cursor-techno.png", 32, 32}, SmallPicture{"cursor-hand.png", 32, 32},
                          SmallPicture{"velmar-16.png", 16, 16}, SmallPicture{"velmar-32.png", 32, 32},
                          SmallPicture{"velmar-48.png", 48, 48}, SmallPicture{"velmar-64.png", 64, 64},
                          SmallPicture{"velmar-128.png", 128, 128}, SmallPicture{"velmar-256.png", 256, 256}}) {
        const QImage img(resource(p.file));
        ASSERT_FALSE(img.isNull()) << p.file;
        EXPECT_EQ(img.size(), QSize(p.width, p.height)) << p.file;
    }
}

TEST(SmallPictures, IconsAndJewelAreRoundedOffTheirCorners)
{
    for (const char* name : {"jewel.png", "velmar-16.png", "velmar-32.png", "velmar-48.png", "velmar-64.png",
                             "velmar-128.png", "velmar-256.png"}) {
        // load() is avoided here because its RGB32 format has no transparency. The corner must be
        // fully clear and the centre fully solid.
        const QImage img = QImage(resource(name)).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(img.isNull()) << name;
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << name;
        EXPECT_EQ(qAlpha(img.pixel(img.width() / 2, img.height() / 2)), 255) << name;
    }
}

TEST(SmallPictures, SplashIsWhiteLetteringOnDarkRed)
{
    const QImage img = load("splash.bmp");
    double r = 0, g = 0;
    int white = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y);
            r += qRed(c);
            g += qGreen(c);
            // A comparison counts as 0 or 1, so this adds one per nearly white pixel.
            white += qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240;
        }
    // White letters add as much green as red, so the total passes only if red clearly dominates
    // the ground. The mean below 160 keeps that red dark.
    EXPECT_GT(r, 3 * g);
    EXPECT_LT(r / (img.width() * img.height()), 160);
    EXPECT_GT(white, 300);
}

TEST(Cursors, HotSpotLiesOnThePointer)
{
    for (const char* name : {"cursor-techno", "cursor-hand"}) {
        QFile f(resource(name) + ".hotspot");
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << name;
        QTextStream in(&f);
        int x = -1, y = -1;
        in >> x >> y;
        const QImage img = QImage(resource(name) + ".png").convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(img.isNull()) << name;
        // The hot spot must lie inside the picture before its pixel may be read.
        ASSERT_TRUE(img.rect().contains(x, y)) << name << " " << x << "," << y;
        // The tip itself must be more than half solid. For a hot spot at y 5, rows 0 to 3 of its
        // column must be mostly clear, while row 4 may hold a soft edge.
        EXPECT_GT(qAlpha(img.pixel(x, y)), 128) << name;
        // It is the pointer's tip: nothing solid more than a pixel above it.
        for (int row = 0; row + 1 < y; ++row)
            EXPECT_LT(qAlpha(img.pixel(x, row)), 128) << name << " row " << row;
    }
}

}  // namespace

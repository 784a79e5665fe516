// The hall-of-fame side panel: when it paints, its background, its texts with
// their places, fonts and colours, the reached rank in italics, a damaged
// entry, and the rules for showing it.

#include "records/HallPanel.h"

#include "HallTables.h"
#include "board/GameState.h"
#include "board/NullBoardHost.h"
#include "draw/DrawHost.h"
#include "draw/Painter.h"
#include "platform/Bitmap.h"
#include "platform/Convert.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <random>
#include <vector>

namespace {

// The area a paint must report, in the panel's own coordinates: it starts at 0,0 even when the
// pixels come from 612,100 of the theme.
constexpr TRect kPanel{0, 0, 92, 468};

// Keeps the reported rectangles, so a test can tell one full repaint from a paint that was refused
// or broke off.
class RecordingHost : public DrawHost {
public:
    std::vector<TRect> HofBoxChanges;
    void HofBoxChanged(const TRect& r) override { HofBoxChanges.push_back(r); }
};

// The order of the fields matters: game is built from boardHost and painter from game and host,
// and C++ initialises members in order of declaration.
struct PanelRig {
    NullBoardHost boardHost;
    GameState game{boardHost};
    RecordingHost host;
    Painter painter{game, host};
    THallOfFame hall;
    Bitmap hofPic;

    // The default times, 300 to 840 seconds, under the names "Player1" to "Player10".
    PanelRig()
    {
        // The defaults must come first, since the loop then overwrites the Traditional table
        // alone. Rank 1 gets 60 * 1 + 240 = 300 seconds and rank 10 gets 840; the other layouts
        // keep their defaults.
        FillDefaults(hall);
        for (int r = 1; r <= kHallRanks; ++r)
            hall(r, bnTraditional) = MakeHallEntry(QStringLiteral("Player%1").arg(r), 60 * r + 240, 0);
    }
    // hofPic is passed even when a test has left it empty, which is how the case without a panel
    // picture is reached.
    void Show(const THallPanelView& view) { ShowPanelHOF(painter, host, game, hall, hofPic, view); }
};

constexpr THallPanelView kShown{1024, true, false, 0};

// The same seed gives the same picture, so a test can build its expected image anew instead of
// saving a copy. Different seeds show which bitmap a pixel came from. The 7F mask holds each
// channel at 127 or less.
QImage Pattern(int w, int h, unsigned seed)
{
    std::mt19937 rng(seed);
    QImage img(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, 0xFF000000u | (rng() & 0x7F7F7Fu));  // dark, so every text colour shows
    return img;
}

QImage Plain(int w, int h, QRgb v)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(v);
    return img;
}

// One text of the panel as the design gives it.
struct TPanelText {
    int X;
    int Y;
    const char* Font;
    bool Bold;
    bool Italic;
    TColor Color;
    QString Text;
};

// TColor has red in its lowest byte and blue in its highest, the reverse of QRgb, so 0x00FFFF is
// yellow and 0xFFFF00 is aqua.
constexpr TColor kYellow = 0x00FFFF;
constexpr TColor kWhite = 0xFFFFFF;
constexpr TColor kAqua = 0xFFFF00;

// These two stand first in a text list, so with a name and a time per rank after them, rank r's
// name has index 2 * r and its time 2 * r + 1. Several tests patch texts by that rule.
std::vector<TPanelText> Headline()
{
    return {{21, 50, "Arial", true, false, kYellow, QStringLiteral("HALL OF")},
            {31, 70, "Arial", true, false, kYellow, QStringLiteral("FAME")}};
}

// Italic replaces bold instead of joining it. The names run from y 110 at rank 1 to y 380 at rank
// 10.
void AddName(std::vector<TPanelText>& texts, int r, const QString& name, bool italic)
{
    texts.push_back({15, 30 * r + 80, "Courier New", !italic, italic, kWhite, name});
}

// A time stands 12 pixels below its name, at y 122 for rank 1, and stays bold aqua even for the
// reached rank.
void AddTime(std::vector<TPanelText>& texts, int r, const QString& time)
{
    texts.push_back({39, 30 * r + 92, "Courier New", true, false, kAqua, time});
}

// The rig's names and times: "Player1", 05:00 at rank 1 to "Player10", 14:00 at rank 10.
std::vector<TPanelText> TableTexts(int reachedRank)
{
    std::vector<TPanelText> texts = Headline();
    for (int r = 1; r <= 10; ++r) {
        // Names keep the blanks that pad them to eight characters. A reachedRank of 0 matches no
        // r, so then no name is italic.
        AddName(texts, r, QStringLiteral("Player%1").arg(r).leftJustified(8, u' '), r == reachedRank);
        // The rig's 60 * r + 240 seconds are exactly r + 4 minutes, which is why the seconds can
        // be a fixed "00".
        AddTime(texts, r, QStringLiteral("%1:00").arg(r + 4, 2, 10, QLatin1Char('0')));
    }
    return texts;
}

// texts drawn one by one, in order, with a clear brush over background.
QImage Rendered(const QImage& background, const std::vector<TPanelText>& texts)
{
    QImage out = background.copy();
    Canvas c(out);
    // With a clear brush just the strokes change pixels. A filled text cell would wipe out the
    // background and whatever an earlier painting left there, and the overpainting test compares
    // both.
    c.Brush.Style = TBrushStyle::bsClear;
    for (const TPanelText& t : texts) {
        c.Font.Name = QLatin1String(t.Font);
        c.Font.Size = 10;
        c.Font.Bold = t.Bold;
        c.Font.Italic = t.Italic;
        c.Font.Color = t.Color;
        c.TextOut(t.X, t.Y, t.Text);
    }
    return out;
}

// Returns an empty string for equal pictures, else the first differing pixel, going row by row
// from the top. Sizes are compared first so that the loops stay inside both images. The top byte
// is forced to FF on both sides, so alpha never counts as a difference.
QString FirstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size()) return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) | 0xFF000000u) != (b.pixel(x, y) | 0xFF000000u))
                return QStringLiteral("at %1,%2").arg(x).arg(y);
    return {};
}

// A macro and not a function, because QCOMPARE reports its own source line and returns from the
// function it stands in, which must be the test slot.
#define COMPARE_PICTURES(actual, expected) QCOMPARE(FirstDifference((actual), (expected)), QString())

}  // namespace

class HallPanelTest : public QObject {
    Q_OBJECT

private slots:
    void theScreenWidthRule_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<int>("before");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("nowChecked");
        QTest::addColumn<int>("width");
        QTest::newRow("640") << 640 << false << 640 << false << false << 640;
        QTest::newRow("799") << 799 << false << 710 << false << false << 710;
        // Below 800 the toggle is refused and hands back its input, tick included, rather than
        // clearing the tick.
        QTest::newRow("799, left ticked") << 799 << true << 710 << false << true << 710;
        // Showing adds the panel's 92 pixels to the window: 710 + 92 = 802. The next row takes
        // them off again.
        QTest::newRow("800 shows") << 800 << false << 710 << true << true << 802;
        QTest::newRow("800 hides") << 800 << true << 802 << true << false << 710;
        QTest::newRow("1024 shows") << 1024 << false << 710 << true << true << 802;
    }

    void theScreenWidthRule()
    {
        QFETCH(int, screenWidth);
        QFETCH(bool, checked);
        QFETCH(int, before);
        QFETCH(bool, changed);
        QFETCH(bool, nowChecked);
        QFETCH(int, width);
        QCOMPARE(HallPanelAllowed(screenWidth), screenWidth >= 800);
        const THallPanelToggle t = HallPanelToggle(screenWidth, checked, before);
        QCOMPARE(t.Changed, changed);
        QCOMPARE(t.Checked, nowChecked);
        QCOMPARE(t.WindowWidth, width);
    }

    void showingAndHidingGiveTheWidthBack()
    {
        const THallPanelToggle shown = HallPanelToggle(800, false, 710);
        // The first result is fed into the second call, as two clicks in a row would do, so a
        // width that drifted by a pixel per click would be caught.
        const THallPanelToggle hidden = HallPanelToggle(800, shown.Checked, shown.WindowWidth);
        QCOMPARE(shown.WindowWidth - 710, 92);
        QCOMPARE(hidden.WindowWidth, 710);
        QVERIFY(!hidden.Checked);
    }

    void nothingIsPaintedWhenNotAllowed_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<bool>("ticked");
        QTest::newRow("640 wide") << 640 << true;
        QTest::newRow("799 wide") << 799 << true;
        QTest::newRow("not ticked") << 1024 << false;
    }

    void nothingIsPaintedWhenNotAllowed()
    {
        QFETCH(int, screenWidth);
        QFETCH(bool, ticked);
        PanelRig rig;
        rig.hofPic.Assign(Plain(92, 468, 0xFF102030));
        // The two buffers hold different patterns, so even a bare copy from SaveHof to HofBox
        // without any drawing would be noticed.
        rig.painter.SaveHof.Assign(Pattern(92, 468, 1));
        rig.painter.HofBox.Assign(Pattern(92, 468, 2));
        rig.Show(THallPanelView{screenWidth, ticked, false, 0});
        COMPARE_PICTURES(rig.painter.SaveHof.Image(), Pattern(92, 468, 1));
        COMPARE_PICTURES(rig.painter.HofBox.Image(), Pattern(92, 468, 2));
        QVERIFY(rig.host.HofBoxChanges.empty());
    }

    void theBackgroundAloneWhereNoTableApplies_data()
    {
        QTest::addColumn<bool>("rivers");
        QTest::addColumn<int>("boardNumber");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<bool>("theme");
        QTest::newRow("Rivers, hof.bmp") << true << 1 << false << false;
        QTest::newRow("layout 6, hof.bmp") << false << 6 << false << false;
        // Layout 3 has a table of its own, so here editor mode alone must suppress the texts. In
        // the Rivers rows the mode does the same for layout 1.
        QTest::newRow("editor, hof.bmp") << false << 3 << true << false;
        QTest::newRow("Rivers, theme") << true << 1 << false << true;
        QTest::newRow("layout 6, theme") << false << 6 << false << true;
        QTest::newRow("editor, theme") << false << 6 << true << true;
    }

    void theBackgroundAloneWhereNoTableApplies()
    {
        QFETCH(bool, rivers);
        QFETCH(int, boardNumber);
        QFETCH(bool, editor);
        QFETCH(bool, theme);
        PanelRig rig;
        rig.game.RiversMode = rivers;
        rig.game.BoardNumber = boardNumber;
        rig.game.EditorMode = editor;
        // An empty entry makes the panel throw when it is read, as aDamagedEntryStopsWhereItStands
        // shows. In the Rivers rows, which use layout 1, a read of the table would therefore end
        // the test with an exception.
        rig.hall(1, 1) = QString();  // never read here
        rig.hofPic.Assign(Pattern(92, 468, 3));
        // Both possible sources are filled, with different seeds, so taking the background from
        // the wrong one cannot pass.
        rig.painter.PaiBuffer.Assign(Pattern(704, 1036, 4));
        rig.Show(THallPanelView{800, true, theme, 1});
        // The panel's part of the theme is its right-hand strip: 612 + 92 = 704, the full width of
        // the picture.
        const QImage expected = theme ? Pattern(704, 1036, 4).copy(612, 100, 92, 468) : Pattern(92, 468, 3);
        COMPARE_PICTURES(rig.painter.SaveHof.Image(), expected);
        COMPARE_PICTURES(rig.painter.HofBox.Image(), expected);
        QCOMPARE(rig.host.HofBoxChanges.size(), size_t(1));
        QCOMPARE(rig.host.HofBoxChanges[0], kPanel);
    }

    void withoutAPictureTheOldPixelsStay()
    {
        PanelRig rig;
        rig.game.RiversMode = true;
        // hofPic is empty here, so what SaveHof already holds serves as the background and is
        // carried over to HofBox.
        rig.painter.SaveHof.Assign(Pattern(92, 468, 5));
        rig.Show(kShown);
        COMPARE_PICTURES(rig.painter.HofBox.Image(), Pattern(92, 468, 5));

        // Texts of each painting go over the previous painting's.
        rig.game.RiversMode = false;
        // 360 seconds is what rank 2 has already (60 * 2 + 240), so between the two paintings
        // nothing but the name changes.
        rig.hall(2, 1) = MakeHallEntry(QStringLiteral("WWWWWWWW"), 360, 0);
        rig.Show(kShown);
        rig.hall(2, 1) = MakeHallEntry(QStringLiteral("i"), 360, 0);
        rig.Show(kShown);
        std::vector<TPanelText> first = TableTexts(0);
        // Index 2 + 2 skips the two headline texts and rank 1's name and time, landing on rank 2's
        // name.
        first[2 + 2].Text = QStringLiteral("WWWWWWWW");
        std::vector<TPanelText> second = TableTexts(0);
        second[2 + 2].Text = QStringLiteral("i       ");
        COMPARE_PICTURES(rig.painter.HofBox.Image(), Rendered(Rendered(Pattern(92, 468, 5), first), second));
    }

    void theTextsAtTheirPlaces_data()
    {
        QTest::addColumn<int>("reachedRank");
        QTest::newRow("no rank reached") << 0;
        QTest::newRow("rank 3 reached") << 3;
        QTest::newRow("rank 10 reached") << 10;
    }

    void theTextsAtTheirPlaces()
    {
        QFETCH(int, reachedRank);
        PanelRig rig;
        rig.hofPic.Assign(Pattern(92, 468, 6));
        rig.Show(THallPanelView{1024, true, false, reachedRank});
        const QImage expected = Rendered(Pattern(92, 468, 6), TableTexts(reachedRank));
        COMPARE_PICTURES(rig.painter.SaveHof.Image(), expected);
        COMPARE_PICTURES(rig.painter.HofBox.Image(), expected);
        QCOMPARE(rig.host.HofBoxChanges.size(), size_t(1));
    }

    void theReachedRankIsInItalics()
    {
        PanelRig rig;
        rig.hofPic.Assign(Plain(92, 468, 0xFF000000));
        rig.Show(THallPanelView{1024, true, false, 0});
        // copy() detaches the picture, as the next Show paints into SaveHof again.
        const QImage plain = rig.painter.SaveHof.Image().copy();
        rig.Show(THallPanelView{1024, true, false, 3});
        // Rank 3's name starts at y 30 * 3 + 80 = 170 and its band reaches to 185, but its time
        // already begins at 182. In those shared rows the aqua test tells a changed time from a
        // changed name.
        const QImage withRank = rig.painter.SaveHof.Image();
        // Only the rank-3 name's band changed; its time did not.
        for (int y = 0; y < 468; ++y)
            for (int x = 0; x < 92; ++x)
                if (plain.pixel(x, y) != withRank.pixel(x, y))
                    QVERIFY2(y >= 170 && y < 186 && withRank.pixel(x, y) != ColorToRgb(kAqua),
                             qPrintable(QStringLiteral("at %1,%2").arg(x).arg(y)));
        // The loop would also pass if the two pictures were equal, so a difference is demanded
        // here.
        QVERIFY(FirstDifference(plain, withRank) != QString());
    }

    void theTableOfTheLayoutInUse()
    {
        PanelRig rig;
        rig.hofPic.Assign(Plain(92, 468, 0xFF000000));
        rig.game.BoardNumber = bnDragon;
        rig.hall(1, 2) = MakeHallEntry(QStringLiteral("Dragoner"), 6125, 9);
        // A decoy in the table not in use: "Trad" or 01:40 in the result would mean the wrong
        // layout was read.
        rig.hall(1, 1) = MakeHallEntry(QStringLiteral("Trad"), 100, 0);
        rig.Show(kShown);
        std::vector<TPanelText> texts = TableTexts(0);
        // Just the names are replaced. The expected times stay as TableTexts gives them, since the
        // default entries run from 300 to 840 seconds as well.
        for (int r = 2; r <= 10; ++r)
            texts[2 * r].Text = QStringLiteral("---     ");  // the Dragon table's defaults
        texts[2].Text = QStringLiteral("Dragoner");
        texts[3].Text = QStringLiteral("02:05");
        COMPARE_PICTURES(rig.painter.SaveHof.Image(), Rendered(Plain(92, 468, 0xFF000000), texts));
    }

    void theThemesPanelRegionUnderTheTexts()
    {
        PanelRig rig;
        // The ordinary picture is loaded too, to show that the theme takes precedence over it.
        rig.hofPic.Assign(Plain(92, 468, 0xFF000000));
        rig.painter.PaiBuffer.Assign(Pattern(704, 1036, 7));
        rig.Show(THallPanelView{1024, true, true, 0});
        COMPARE_PICTURES(rig.painter.SaveHof.Image(),
                         Rendered(Pattern(704, 1036, 7).copy(612, 100, 92, 468), TableTexts(0)));
    }

    void aDamagedEntryStopsWhereItStands()
    {
        PanelRig rig;
        rig.hofPic.Assign(Pattern(92, 468, 8));
        rig.painter.HofBox.Assign(Pattern(92, 468, 9));
        // An entry has fixed columns: eight for the name, five for the time and five for the
        // malus. The name is readable here and the time "12x4" is not.
        rig.hall(4, 1) = QStringLiteral("Bob      12x4    0");
        QVERIFY_THROWS_EXCEPTION(EConvertError, rig.Show(kShown));
        // Ranks 1 to 3 whole, then the name of rank 4.
        std::vector<TPanelText> texts = TableTexts(0);
        // Two headline texts, two for each of ranks 1 to 3 and one name make nine: rank 4's name
        // is drawn before its time is converted.
        texts.resize(2 + 2 * 3 + 1);
        texts.back().Text = QStringLiteral("Bob     ");
        COMPARE_PICTURES(rig.painter.SaveHof.Image(), Rendered(Pattern(92, 468, 8), texts));
        // HofBox is filled and reported after the last text, so an exception leaves the previous
        // picture in it although SaveHof is half painted.
        COMPARE_PICTURES(rig.painter.HofBox.Image(), Pattern(92, 468, 9));
        QVERIFY(rig.host.HofBoxChanges.empty());

        // An empty entry is damaged too: the panel has no placeholder for it.
        rig.hall(4, 1) = DefaultHallEntry(4);
        rig.hall(1, 1) = QString();
        QVERIFY_THROWS_EXCEPTION(EConvertError, rig.Show(kShown));
        QVERIFY(rig.host.HofBoxChanges.empty());
    }

    void thePanelPicture()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Bitmap hofPic;
        LoadHofPic(hofPic, dir.path());
        // A missing hof.bmp is no error: the bitmap stays empty and the panel does without it. A
        // file that exists but cannot be read as a picture throws, as tested below.
        QVERIFY(hofPic.Empty());

        QVERIFY(Pattern(92, 468, 10).save(dir.filePath(QStringLiteral("hof.bmp")), "BMP"));
        LoadHofPic(hofPic, dir.path());
        COMPARE_PICTURES(hofPic.Image(), Pattern(92, 468, 10));

        QFile garbled(dir.filePath(QStringLiteral("hof.bmp")));
        QVERIFY(garbled.open(QIODevice::WriteOnly | QIODevice::Truncate));
        garbled.write("not a picture");
        // Closing flushes the text to disk before LoadHofPic opens the same path.
        garbled.close();
        QVERIFY_THROWS_EXCEPTION(EInvalidPictureError, LoadHofPic(hofPic, dir.path()));
        COMPARE_PICTURES(hofPic.Image(), Pattern(92, 468, 10));  // the picture it had stays
    }
};

// Drawing text needs a running QApplication, which this macro creates. The moc file is included
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(HallPanelTest)
#include "hall_panel_test.moc"

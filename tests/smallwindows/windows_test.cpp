// The splash, about, help and player-name windows and the link label, under Qt Test.
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

#include "draw/FaceXY.h"
#include "platform/Bitmap.h"
#include "window/LinkLabel.h"
#include "window/TAbout.h"
#include "window/THelp.h"
#include "window/TPlayerName.h"
#include "window/TSplash.h"

// Stands in for the desktop: every URL handed to the shell lands here.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // Filled through handle() and emptied by init() before each test function and each data row,
    // so a test can compare the whole list and thereby also prove that nothing was opened twice.
    QStringList opened;
public slots:
    // QDesktopServices finds this method by its name, given as the string "handle", so it has to
    // remain a slot taking a QUrl. A rename would still compile, but openUrl would no longer reach
    // it.
    void handle(const QUrl& url) { opened << url.toString(); }
};

namespace {

// VELMAR_RESOURCES comes from the build and must expand to a string literal, as QStringLiteral
// pastes a prefix onto it.
const QString kResources = QStringLiteral(VELMAR_RESOURCES);
// Used both to register and to unregister the recorder. A scheme left out here would go to the
// real desktop; "file" is listed so that a local file that got past the label's check would show
// up in the recorder instead of being opened.
const char* const kSchemes[] = {"http", "https", "mailto", "file"};

const QColor kTeal(0, 128, 128);
const QColor kNavy(0, 0, 128);
const QColor kPurple(128, 0, 128);
const QColor kBlue(0, 0, 255);

// Some pixel of r in image is close to c (text is antialiased, its core is the colour itself).
bool HasInk(const QImage& image, const QRect& r, const QColor& c, int tolerance = 24)
{
    // QRect's right() and bottom() are the last column and row inside the rectangle, hence <=. The
    // rectangle should lie within the image, because pixelColor yields an invalid colour beyond
    // it.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            // Each channel is compared by itself. With the default tolerance of 24 navy (0,0,128)
            // and purple (128,0,128) stay apart, as their reds differ by 128; a tolerance of 0
            // asks for the exact colour.
            const QColor p = image.pixelColor(x, y);
            if (std::abs(p.red() - c.red()) <= tolerance && std::abs(p.green() - c.green()) <= tolerance &&
                std::abs(p.blue() - c.blue()) <= tolerance)
                return true;
        }
    // An empty rectangle also ends here, so a negated HasInk passes on one.
    return false;
}

// The QtTest macros return only from this helper: after a failure here the test is marked as
// failed, but the caller goes on with its next line. The same holds for the other helpers that use
// them.
void CheckFont(const QWidget* w, const char* family, int pixels, bool bold = false)
{
    QVERIFY2(w, "widget missing");
    const QFont f = w->font();
    // QFont::family() gives the family that was asked for, so this passes on machines where the
    // font is not installed and another is substituted. pixelSize() is -1 for a font set in
    // points, so the size has to have been set in pixels.
    QCOMPARE(f.family(), QString::fromLatin1(family));
    QCOMPARE(f.pixelSize(), pixels);
    QCOMPARE(f.bold(), bold);
}

// No text of the window is cut: each label and button is at least as wide as its text.
void CheckTextsFit(QWidget* window)
{
    window->ensurePolished();
    for (QLabel* l : window->findChildren<QLabel*>()) {
        // A word-wrapped label may rightly be narrower than its text, and an empty one has nothing
        // to cut.
        if (l->wordWrap() || l->text().isEmpty()) continue;
        // Polishing lets the style settle the label's font first; a hint measured in an earlier
        // font would say nothing about the text as drawn.
        l->ensurePolished();
        QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->objectName()));
    }
    for (QPushButton* b : window->findChildren<QPushButton*>()) {
        b->ensurePolished();
        // Only the text's own advance is required, not the button's size hint, which adds the
        // style's margins and would fail small buttons whose caption still fits.
        QVERIFY2(b->width() >= b->fontMetrics().horizontalAdvance(b->text()), qPrintable(b->objectName()));
    }
}

// Each face's tile image in Pai gets a colour of its own; the 6 columns of its left edge, which
// the legend leaves out, a marker colour.
const QColor kEdge(250, 0, 250);
// Red climbs by 5 for each face, so no two faces share a colour: face 1 gives (25,250,37), face 42
// gives (230,45,154). Over that range the channels stay within 0 to 255, and green stays at 45 or
// above, so no face can be mistaken for kEdge with its green of 0.
QColor FaceColour(int f) { return QColor(20 + 5 * f, 255 - 5 * f, (f * 37) % 200); }

// Builds the tile picture in the layout DrawLegend reads: 9 by 5 cells of 46 by 56 pixels, placed
// through FaceXY. It depends on initTestCase having rescaled that table.
void PaintFaces(Bitmap& pai)
{
    pai.SetSize(9 * 46, 5 * 56, clBlack);
    QImage& img = pai.Image();
    // Faces count from 1, so entry 0 of FaceXY is not used here.
    for (int f = 1; f <= kFaceCount; ++f) {
        const int x = FaceXY[f].X;
        const int y = FaceXY[f].Y;
        // Columns 0 to 5 get the marker and columns 6 to 45 the face colour, which leaves the 40
        // columns the legend shows. A copy that started one column too far left would bring kEdge
        // into the legend.
        for (int j = 0; j < 56; ++j)
            for (int i = 0; i < 46; ++i)
                img.setPixelColor(x + i, y + j, i < 6 ? kEdge : FaceColour(f));
    }
}

// Saves a picture of w for a look by eye when VELMAR_RENDER_DIR names a folder.
void Render(QWidget* w, const QString& name)
{
    const QString dir = qEnvironmentVariable("VELMAR_RENDER_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    // Lets pending layout and paint events run first, so the picture shows the window in its
    // settled state.
    QCoreApplication::processEvents();
    QVERIFY(w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

// Runs check on the modal window once exec has shown it. Clearing the returned function stops the
// watch, for a test in which no modal window must open (a watch left running would act on the next
// test's window).
std::shared_ptr<std::function<void()>> WhenModal(std::function<void(QWidget*)> check)
{
    // The function holds a shared pointer to itself, which keeps it alive between timer shots even
    // when the caller drops the returned pointer. Setting it to nullptr breaks that circle and
    // frees the closure.
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [check, poll] {
        // A shot already queued when the test cleared the function arrives here and ends without
        // arming another.
        if (!*poll) return;
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible()) {
            // Runs inside the modal window's own event loop, while the test is still blocked in
            // the call that opened it. The check therefore has to close the window, or that call
            // does not return.
            check(w);
            *poll = nullptr;
            // No new timer is armed, so check runs once at most.
            return;
        }
        // singleShot gets a copy of the function. That is why *poll can be cleared above while
        // this code is running: the closure being executed is the timer's copy, not the one
        // destroyed.
        QTimer::singleShot(5, *poll);
    };
    // The shot fires only once an event loop turns, so WhenModal has to be called before the
    // blocking call whose window it is to meet.
    QTimer::singleShot(0, *poll);
    return poll;
}

}  // namespace

// Qt Test runs the private slots in the order they are declared; a slot whose name ends in _data
// fills the table of rows for the test of the same name and is not a test itself. The windows open
// their links through QDesktopServices, which all tests here have pointed at the one recorder.
class SmallWindowsTest : public QObject {
    Q_OBJECT
private:
    // Registered as URL handler by plain pointer, so it has to live until cleanupTestCase has
    // taken the handlers back.
    UrlRecorder recorder;

private slots:
    // Runs once before the first test. FaceXY is shared by PaintFaces, the legend and the composed
    // tile picture, so all of them see the same rescaled positions.
    void initTestCase()
    {
        // What start-up does once before any help window exists.
        RescaleFaceXY();
        for (const char* s : kSchemes)
            QDesktopServices::setUrlHandler(QString::fromLatin1(s), &recorder, "handle");
    }
    void cleanupTestCase()
    {
        // Has to happen while the recorder still exists, as QDesktopServices would otherwise keep
        // a pointer to a destroyed object.
        for (const char* s : kSchemes)
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(s));
    }
    void init() { recorder.opened.clear(); }

    // ---------------------------------------------------------------- splash
    void splashShowsItsPictureUnscaledAtTheTopLeft()
    {
        TSplash splash;
        QCOMPARE(splash.windowTitle(), QStringLiteral("Welcome to Velmar..."));
        QCOMPARE(splash.size(), QSize(246, 127));
        QVERIFY(!(splash.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(!(splash.windowFlags() & Qt::WindowMinMaxButtonsHint));
        const QImage picture(kResources + QStringLiteral("/splash.bmp"));
        // Also shows that the file was found: an image that fails to load is null and has size 0
        // by 0. The picture is 7 columns wider and 1 row taller than the window, so it must be
        // cropped at the right and the bottom.
        QCOMPARE(picture.size(), QSize(253, 128));
        auto* image = splash.findChild<QLabel*>(QStringLiteral("Image1"));
        QVERIFY(image);
        QCOMPARE(image->geometry(), QRect(0, 0, 246, 127));
        // The points compared include the window's first pixel and its last, (245, 126). A picture
        // squeezed from 253 by 128 into the window would bring other pixels to the far points.
        const QImage shown = splash.grab().toImage();
        for (const QPoint p : {QPoint(0, 0), QPoint(126, 54), QPoint(245, 126), QPoint(200, 100)})
            QCOMPARE(shown.pixelColor(p), picture.pixelColor(p));
        Render(&splash, QStringLiteral("splash"));
    }

    void splashIsShownCentredAndReleased()
    {
        // Splash is a global that doubles as the state: null before ShowSplash and again after
        // ReleaseSplash.
        QVERIFY(!Splash);
        ShowSplash();
        QVERIFY(Splash);
        QVERIFY(Splash->isVisible());
        const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
        // One pixel of slack, because QRect::center() works in whole pixels and rounds for even
        // sizes.
        QVERIFY((Splash->frameGeometry().center() - centre).manhattanLength() <= 1);
        ReleaseSplash();
        QVERIFY(!Splash);
        // Releasing with no splash open has to do nothing, so callers need not check first.
        ReleaseSplash();
        QVERIFY(!Splash);
    }

    // ---------------------------------------------------------------- about
    void aboutWindowAsDescribed()
    {
        TAboutBox box;
        box.ensurePolished();
        QCOMPARE(box.windowTitle(), QStringLiteral("About Velmar"));
        QCOMPARE(box.size(), QSize(369, 407));
        QVERIFY(box.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(box.windowFlags() & Qt::WindowMinMaxButtonsHint));
        auto* panel = box.findChild<QFrame*>(QStringLiteral("Panel1"));
        QVERIFY(panel);
        QCOMPARE(panel->geometry(), QRect(16, 16, 337, 345));
        QCOMPARE(panel->frameShadow(), QFrame::Sunken);
        auto* title = box.findChild<QLabel*>(QStringLiteral("Label3D1"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("VELMAR 3.01"));
        // The style may set font and palette when the label is polished, so this precedes reading
        // either of them.
        title->ensurePolished();
        CheckFont(title, "Courier New", 32, true);
        QCOMPARE(title->palette().color(QPalette::WindowText), kTeal);
        QVERIFY(title->alignment() & Qt::AlignHCenter);
        QVERIFY(title->geometry().top() < 30);
        auto* ok = box.findChild<QPushButton*>(QStringLiteral("OKButton"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());

        // Shown before measuring, since a layout gives its widgets their final sizes only when the
        // window is shown.
        box.show();
        CheckTextsFit(&box);
        // The point tested is (22, 316) in the window, as the panel starts at (16, 16).
        const QImage shown = box.grab().toImage();
        // The panel's tooltip yellow fills it between its texts.
        QCOMPARE(shown.pixelColor(panel->geometry().topLeft() + QPoint(6, 300)), QColor(0xFF, 0xFF, 0xE1));
        Render(&box, QStringLiteral("about"));
    }

    void aboutLinks_data()
    {
        // n is the number handed to UrlLabel, counted from 1. The colour is the one at rest,
        // before any click.
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("home page") << 1 << "https://velmar.example.org/" << kNavy;
        QTest::newRow("makers") << 2 << "https://www.example.org/" << kNavy;
        QTest::newRow("e-mail") << 3 << "mailto:velmar@example.org" << kPurple;
    }
    void aboutLinks()
    {
        QFETCH(int, n);
        QFETCH(QString, url);
        QFETCH(QColor, colour);
        TAboutBox box;
        box.show();
        TUrlLabel* link = box.UrlLabel(n);
        QVERIFY(link);
        QCOMPARE(link->URL(), url);
        QCOMPARE(link->fontColor(), colour);
        QVERIFY(!link->text().trimmed().isEmpty());
        // Two truth values are compared: row 1 must show the URL itself and row 2 must show
        // something else. The mail row lacks the https prefix and takes the other branch, where
        // the caption is the address without "mailto:".
        if (url.startsWith(QStringLiteral("https://")))
            QCOMPARE(link->text() == url, n == 1);  // the page's address; the site's name
        else
            QCOMPARE(QStringLiteral("mailto:") + link->text(), url);
        CheckFont(link, "MS Sans Serif", 12);
        QVERIFY(link->font().underline());
        QCOMPARE(link->cursor().shape(), Qt::BitmapCursor);
        // The colour survives the window's style: it is what the link is drawn in.
        const QImage shown = box.grab().toImage();
        // mapTo turns the label's own origin into window coordinates, which is what the grabbed
        // picture uses; geometry() would be relative to the label's direct parent.
        const QRect r(link->mapTo(&box, QPoint(0, 0)), link->size());
        QVERIFY(HasInk(shown, r, colour));
        // Each opens its own target.
        QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, link->height() / 2));
        // Comparing the whole list shows both that the right target was opened and that it was
        // opened once.
        QCOMPARE(recorder.opened, QStringList{url});
    }

    void aboutOkCloses()
    {
        TAboutBox box;
        box.show();
        QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("OKButton")), Qt::LeftButton);
        QCOMPARE(box.result(), int(QDialog::Accepted));
        QVERIFY(!box.isVisible());
    }

    // ---------------------------------------------------------------- link label
    void linkLabelCreate()
    {
        TUrlLabel link;
        QCOMPARE(link.activeColor(), kPurple);
        QCOMPARE(link.fontColor(), kBlue);
        QVERIFY(link.font().underline());
        QCOMPARE(link.cursor().shape(), Qt::BitmapCursor);
        QCOMPARE(link.cursor().hotSpot(), QPoint(12, 1));
        QCOMPARE(link.cursor().pixmap().size(), QSize(32, 32));
        QVERIFY(link.URL().isEmpty());
        QCOMPARE(link.textFormat(), Qt::PlainText);
        QVERIFY(link.PopupMenu());
        // Being a child of the label, the menu is deleted along with it.
        QCOMPARE(link.PopupMenu()->parent(), &link);
        QCOMPARE(link.PopupMenu()->actions().size(), 1);
        QCOMPARE(link.PopupMenu()->actions()[0]->text(), QStringLiteral("Copy"));
        QCOMPARE(link.PopupMenu()->actions()[0], link.CopyItem());
    }

    void linkShowsActiveColourWhileTheLeftButtonIsHeld()
    {
        QWidget host;
        host.resize(200, 40);
        auto* link = new TUrlLabel(&host);
        link->setText(QStringLiteral("velmar@example.org"));
        link->setGeometry(0, 0, 200, 20);
        link->setFontColor(kNavy);
        // With a refused target the click made by press and release below leaves the recorder
        // empty, so the last check of this test depends only on the release outside.
        link->setURL(QStringLiteral("file:///nowhere"));  // refused: the click opens nothing
        host.show();
        const QPoint at(5, 10);
        QTest::mousePress(link, Qt::LeftButton, {}, at);
        QCOMPARE(link->fontColor(), kPurple);
        // Checks the drawn pixels as well as fontColor(), since a style could override the colour
        // that the label reports.
        QVERIFY(HasInk(link->grab().toImage(), link->rect(), kPurple));
        QTest::mouseRelease(link, Qt::LeftButton, {}, at);
        QCOMPARE(link->fontColor(), kNavy);
        QVERIFY(HasInk(link->grab().toImage(), link->rect(), kNavy));
        QVERIFY(!HasInk(link->grab().toImage(), link->rect(), kPurple));
        // Other buttons leave the colour alone.
        for (Qt::MouseButton b : {Qt::RightButton, Qt::MiddleButton}) {
            QTest::mousePress(link, b, {}, at);
            QCOMPARE(link->fontColor(), kNavy);
            QTest::mouseRelease(link, b, {}, at);
            QCOMPARE(link->fontColor(), kNavy);
        }
        // A release away from the label gives the colour back and opens nothing.
        link->setURL(QStringLiteral("https://example.org/"));
        // The URL is now one the label would open, so an empty recorder proves that the place of
        // the release decides. The point (300, 80) lies outside the label's 200 by 20 pixels.
        QTest::mousePress(link, Qt::LeftButton, {}, at);
        QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(300, 80));
        QCOMPARE(link->fontColor(), kNavy);
        QVERIFY(recorder.opened.isEmpty());
    }

    void linkRightButtonOpensItsMenu()
    {
        TUrlLabel link;
        link.setText(QStringLiteral("velmar@example.org"));
        link.resize(200, 20);
        link.show();
        // Sent by hand, because QTest's mouse functions deliver only mouse events to the widget.
        // The event needs the place both in the label and on the screen.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 10), link.mapToGlobal(QPoint(5, 10)));
        QApplication::sendEvent(&link, &menu);
        // sendEvent has to return with the menu still open; a menu run through exec would hold the
        // test on the line before.
        QVERIFY(link.PopupMenu()->isVisible());
        link.PopupMenu()->hide();
        QVERIFY(recorder.opened.isEmpty());
    }

    void linkCopyPutsTheCaptionOnTheClipboard()
    {
        TUrlLabel link;
        link.setText(QStringLiteral("velmar@example.org"));
        link.setURL(QStringLiteral("mailto:velmar@example.org"));
        // Overwrites whatever the clipboard held, so that text left from elsewhere cannot make the
        // comparison pass.
        QGuiApplication::clipboard()->setText(QStringLiteral("something else"));
        link.CopyItem()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("velmar@example.org"));
        QVERIFY(recorder.opened.isEmpty());
    }

    void linkClickTarget_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("caption");
        // The URLs expected in the recorder after one click; an empty list means that the click
        // opens nothing.
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("URL") << "https://example.org/u"
                             << "caption" << QStringList{"https://example.org/u"};
        // Only a blank URL falls back to the caption, and a string of spaces counts as blank.
        QTest::newRow("blank URL opens the caption") << "   "
                                                     << "https://example.org/c" << QStringList{"https://example.org/c"};
        QTest::newRow("both blank") << ""
                                    << "" << QStringList{};
        QTest::newRow("both only blanks") << "  "
                                          << "   " << QStringList{};
        QTest::newRow("URL with leading blanks") << "  https://example.org/lead"
                                                 << "caption" << QStringList{"https://example.org/lead"};
        QTest::newRow("mail") << "mailto:velmar@example.org"
                              << "velmar@example.org" << QStringList{"mailto:velmar@example.org"};
        // Not a web page or an address: refused, and the caption is not tried instead.
        QTest::newRow("local file") << "file:///etc/passwd"
                                    << "https://example.org/c" << QStringList{};
        QTest::newRow("command") << "xterm -e sh"
                                 << "https://example.org/c" << QStringList{};
    }
    void linkClickTarget()
    {
        QFETCH(QString, url);
        QFETCH(QString, caption);
        QFETCH(QStringList, opened);
        TUrlLabel link;
        link.setURL(url);
        link.setText(caption);
        link.resize(200, 20);
        link.show();
        int clicks = 0;
        // Counts the signal separately from the opening: clicked must come once in each row, also
        // where the target is blank or refused.
        connect(&link, &TUrlLabel::clicked, this, [&] { ++clicks; });
        QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(5, 10));
        QCOMPARE(clicks, 1);
        QCOMPARE(recorder.opened, opened);
        // Trimming applies only to what is opened. For the row with leading blanks the recorder
        // holds the trimmed address while URL() still returns the spaces.
        QCOMPARE(link.URL(), url);  // kept as stored
    }

    // ---------------------------------------------------------------- help
    void helpWindowAsDescribed()
    {
        TAide aide;
        aide.ensurePolished();
        QCOMPARE(aide.windowTitle(), QStringLiteral("Velmar Help"));
        QCOMPARE(aide.size(), QSize(451, 443));
        QVERIFY(aide.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(aide.windowFlags() & Qt::WindowMinMaxButtonsHint));
        QTabWidget* pages = aide.Pages();
        QCOMPARE(pages->objectName(), QStringLiteral("AideEnLigne"));
        QCOMPARE(pages->geometry(), QRect(0, 0, 451, 443));
        CheckFont(pages, "Arial", 12);
        // Object names and visible captions differ on the last two pages, so both are checked by
        // index.
        const char* const names[] = {"Francais", "TabSheet1", "TabSheet2"};
        const char* const captions[] = {"Francais", "Tiles", "Notes"};
        QCOMPARE(pages->count(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pages->widget(i)->objectName(), QString::fromLatin1(names[i]));
            QCOMPARE(pages->tabText(i), QString::fromLatin1(captions[i]));
        }
        QCOMPARE(pages->currentIndex(), 2);

        // Index -1 is the OK button that belongs to no single page; 0 to 2 are the buttons of the
        // pages with those indexes.
        QPushButton* strip = aide.OkButton(-1);
        QCOMPARE(strip->objectName(), QStringLiteral("BitBtn1"));
        QCOMPARE(strip->text(), QStringLiteral("OK"));
        QCOMPARE(strip->geometry(), QRect(384, 1, 49, 17));
        CheckFont(strip, "MS Serif", 9);
        QPushButton* tilesOk = aide.OkButton(1);
        QCOMPARE(tilesOk->objectName(), QStringLiteral("BitBtn2"));
        QCOMPARE(tilesOk->geometry(), QRect(208, 360, 49, 25));
        QCOMPARE(aide.OkButton(0)->objectName(), QStringLiteral("Button1"));
        QCOMPARE(aide.OkButton(2)->objectName(), QStringLiteral("Button3"));
        for (int i = -1; i < 3; ++i)
            QCOMPARE(aide.OkButton(i)->text(), QStringLiteral("OK"));

        QTextEdit* memo = aide.Notes();
        QCOMPARE(memo->objectName(), QStringLiteral("Memo1"));
        QCOMPARE(memo->size(), QSize(443, 377));
        QVERIFY(memo->isReadOnly());
        QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        memo->ensurePolished();
        CheckFont(memo, "Arial", 12);
        QCOMPARE(memo->palette().color(QPalette::Text), QColor(Qt::white));
        QCOMPARE(memo->palette().color(QPalette::Base), QColor(0xFF, 0xFF, 0xE1));

        auto* title = aide.findChild<QLabel*>(QStringLiteral("Title"));
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("Qu'est-ce que le Mahjongg Solitaire ?"));
        title->ensurePolished();
        CheckFont(title, "Times New Roman", 27);
        QCOMPARE(title->palette().color(QPalette::WindowText), QColor(0, 255, 255));
        QVERIFY(title->alignment() & Qt::AlignHCenter);

        // The French page on its wine red, the tiles on teal.
        pages->setCurrentIndex(0);
        aide.show();
        CheckTextsFit(&aide);
        auto* french = aide.findChild<QScrollArea*>(QStringLiteral("ScrollBox2"));
        QVERIFY(french);
        // Tolerance 0 asks for the exact background colour, taken from a small patch near the
        // corner, away from the text.
        QVERIFY(HasInk(french->grab().toImage(), QRect(2, 2, 6, 6), QColor(128, 0, 64), 0));
        // The margins taken off keep the area's edges, where a frame or a scroll bar would be
        // drawn, from supplying the white. Somewhere in the remaining text at least one pixel must
        // be pure white.
        QVERIFY(HasInk(french->grab().toImage(), french->rect().adjusted(10, 40, -30, -10), QColor(Qt::white), 0));
        Render(&aide, QStringLiteral("help-francais"));
    }

    void helpOkButtonsAndReturnClose_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("Francais") << 0;
        QTest::newRow("Tiles") << 1;
        QTest::newRow("Notes") << 2;
    }
    void helpOkButtonsAndReturnClose()
    {
        QFETCH(int, page);
        // Each row tries the page's own button and the shared one, with a fresh window each time
        // because the click closes it.
        for (int button : {page, -1}) {
            TAide aide;
            aide.Pages()->setCurrentIndex(page);
            aide.show();
            QTest::mouseClick(aide.OkButton(button), Qt::LeftButton);
            QCOMPARE(aide.result(), int(QDialog::Accepted));
        }
        // Return takes the shown page's OK, also from the notes themselves.
        TAide aide;
        aide.Pages()->setCurrentIndex(page);
        aide.show();
        // The default button has to follow the current page, since Return triggers whichever
        // button is the default.
        QVERIFY(aide.OkButton(page)->isDefault());
        // On the notes page the key goes to the text box, which has to let Return through to the
        // dialog. The cast gives both branches of the conditional a common type.
        QWidget* target = page == 2 ? static_cast<QWidget*>(aide.Notes()) : &aide;
        QTest::keyClick(target, Qt::Key_Return);
        QCOMPARE(aide.result(), int(QDialog::Accepted));
        QVERIFY(!aide.isVisible());
    }

    void helpLegendShowsEveryFaceInItsGroup()
    {
        Bitmap pai;
        PaintFaces(pai);
        TAide aide;
        aide.DrawLegend(pai);
        const QImage& legend = aide.Legend();
        QCOMPARE(legend.size(), QSize(410, 409));
        // Faces first to last stand side by side, with the upper left corner of the first one at
        // (x, top).
        struct Group {
            int first, last, top, x;
        };
        // Tiles are 40 by 50 and 45 apart, so a row of nine starts its last tile at 360 and ends
        // at column 399. The row at 264 holds faces 28 to 31 and 39 to 42, the one at 344 faces 32
        // to 35 and 36 to 38; both right-hand groups end at that same column.
        const Group groups[] = {{1, 9, 24, 0},    {10, 18, 104, 0},   {19, 27, 184, 0},  {28, 31, 264, 0},
                                {32, 35, 344, 0}, {39, 42, 264, 225}, {36, 38, 344, 270}};
        int faces = 0;
        for (const Group& g : groups) {
            for (int f = g.first, x = g.x; f <= g.last; ++f, x += 45, ++faces) {
                const QColor c = FaceColour(f);
                // Four corners and the centre. Face 11 is the second of its group, so x = 45 and
                // top = 104: the points run from (45, 104) to (84, 153) and must be (75,200,7),
                // while (85, 129) beside it is ground.
                for (const QPoint p : {QPoint(x, g.top), QPoint(x + 39, g.top), QPoint(x, g.top + 49),
                                       QPoint(x + 39, g.top + 49), QPoint(x + 20, g.top + 25)})
                    QVERIFY2(legend.pixelColor(p) == c, qPrintable(QStringLiteral("face %1").arg(f)));
                // Beside each face the teal ground.
                QCOMPARE(legend.pixelColor(x + 40, g.top + 25), kTeal);
                // The row just below the tile, so a copy taller than 50 pixels fails here.
                QCOMPARE(legend.pixelColor(x + 20, g.top + 50), kTeal);
            }
        }
        // 9 + 9 + 9 + 4 + 4 + 4 + 3; guards against a gap in the table of groups.
        QCOMPARE(faces, 42);
        // The tile's left edge is not part of the legend.
        QVERIFY(!HasInk(legend, legend.rect(), kEdge, 0));
        QCOMPARE(legend.pixelColor(409, 408), kTeal);
        // Lies in the gap between face 31, which ends at column 174, and face 39, which starts at
        // 225.
        QCOMPARE(legend.pixelColor(200, 300), kTeal);
        // Seven white captions above their rows.
        const QPoint captions[] = {{0, 4}, {0, 82}, {0, 162}, {0, 242}, {0, 322}, {295, 242}, {287, 322}};
        for (const QPoint p : captions) {
            // Some pure white within the 14 rows from the caption's top; two rows a little further
            // down must then be free of it. For the first caption those are rows 21 and 22, just
            // above the tiles at 24. The wide tolerance of 60 there also catches antialiased
            // pixels.
            QVERIFY(HasInk(legend, QRect(p, QSize(100, 14)), QColor(Qt::white), 0));
            QVERIFY(!HasInk(legend, QRect(p + QPoint(0, 17), QSize(100, 2)), QColor(Qt::white), 60));
        }
        auto* image = aide.findChild<QLabel*>(QStringLiteral("Pai"));
        QVERIFY(image);
        QCOMPARE(image->geometry(), QRect(8, 0, 410, 409));
        // QImage compares unequal when the formats differ, whatever the pixels, so the label's
        // picture is converted to the legend's format first.
        QCOMPARE(image->pixmap().toImage().convertToFormat(legend.format()), legend);

        // The real tiles, for a look.
        Bitmap tileset;
        tileset.LoadFromFile(kResources + QStringLiteral("/pai.bmp"));
        Bitmap composed;
        composed.SetSize(9 * 46, 5 * 56, clBlack);
        for (int f = 1; f <= kFaceCount; ++f) {
            // Whole-number division turns a face's position into its column and row in the 46 by
            // 56 grid.
            const int c = (FaceXY[f].X / 46);
            const int r = (FaceXY[f].Y / 56);
            // The file's tiles sit in cells of 41 by 51 with one pixel before each. A face at (92,
            // 56) has c = 2 and r = 1: it is read from (83, 52) to (123, 102) and written from
            // (98, 56) to (138, 106). Both are 40 by 50, so nothing is scaled, and the 6 columns
            // on the left stay free for the edge.
            composed.canvas().CopyRect(Rect(FaceXY[f].X + 6, FaceXY[f].Y, FaceXY[f].X + 46, FaceXY[f].Y + 50),
                                       tileset.canvas(), Rect(41 * c + 1, 51 * r + 1, 41 * c + 41, 51 * r + 51));
        }
        aide.DrawLegend(composed);
        aide.Pages()->setCurrentIndex(1);
        aide.show();
        Render(&aide, QStringLiteral("help-tiles"));
    }

    void helpWithoutNotesFileRaisesTheFileError()
    {
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        Bitmap pai;
        PaintFaces(pai);
        bool shown = false;
        // If a window did open, closing it lets ShowHelp return, so the test can report the
        // mistake instead of hanging.
        const auto watch = WhenModal([&](QWidget* w) {
            shown = true;
            w->close();
        });
        try {
            ShowHelp(empty.path(), pai);
            QFAIL("no error");
        } catch (const EFileOpenError& e) {
            QVERIFY(QString::fromStdString(e.what()).contains(QDir(empty.path()).filePath("velmar.rtf")));
        }
        // The global must be null again even though ShowHelp was left by an exception.
        QVERIFY(!Aide);
        // Gives the watch's queued shot a chance to run; without a turn of the event loop, shown
        // would be false whatever had been opened.
        QCoreApplication::processEvents();
        QVERIFY(!shown);
        *watch = nullptr;
        // Aide being null does not prove the window was destroyed, so the application's own list
        // is searched as well.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TAide*>(w));
    }

    void helpOpensOnTheNotesWithOurFile()
    {
        Bitmap pai;
        PaintFaces(pai);
        // Proves that the checks ran at all: ShowHelp returning normally would not show it.
        bool checked = false;
        WhenModal([&](QWidget* w) {
            checked = true;
            QCOMPARE(w, static_cast<QWidget*>(Aide));
            QCOMPARE(Aide->Pages()->currentIndex(), 2);
            QVERIFY(Aide->Notes()->toPlainText().contains(QStringLiteral("The aim of the game")));
            QVERIFY(!Aide->Legend().isNull());
            QCOMPARE(w->windowModality(), Qt::ApplicationModal);
            Render(w, QStringLiteral("help-notes"));
            // Return presses the page's OK, which ends the modal loop and lets ShowHelp return.
            QTest::keyClick(Aide->Notes(), Qt::Key_Return);
        });
        ShowHelp(kResources, pai);
        QVERIFY(checked);
        QVERIFY(!Aide);
    }

    // ---------------------------------------------------------------- player name
    void playerNameDialogAsDescribed()
    {
        int calls = 0;
        TConfigu dialog([&](const QString&) { ++calls; });
        dialog.ensurePolished();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Enter your name"));
        QCOMPARE(dialog.size(), QSize(172, 73));
        QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(dialog.windowFlags() & Qt::WindowMinMaxButtonsHint));
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("Label1"));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("Your name"));
        label->ensurePolished();
        CheckFont(label, "MS Sans Serif", 15);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
        QLineEdit* edit = dialog.PlayerName();
        QCOMPARE(edit->objectName(), QStringLiteral("PlayerName"));
        QCOMPARE(edit->maxLength(), 8);
        QCOMPARE(edit->text(), QStringLiteral("Player1"));
        edit->ensurePolished();
        CheckFont(edit, "Courier New", 12);
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(Qt::black));
        auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("Button1"));
        QVERIFY(ok);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QVERIFY(ok->isDefault());
        // The name the edit starts with is not reported; the callback is first used by SetName or
        // by typing.
        QCOMPARE(calls, 0);
        dialog.show();
        CheckTextsFit(&dialog);
        Render(&dialog, QStringLiteral("player-name"));
        QTest::mouseClick(ok, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void playerNamePassesEveryKeystrokeOn()
    {
        QStringList names;
        TConfigu dialog([&](const QString& n) { names << n; });
        dialog.show();
        QLineEdit* edit = dialog.PlayerName();
        // Putting the stored name in passes it on, also when the edit held it already.
        dialog.SetName(QStringLiteral("Player1"));
        // The edit already held "Player1", and setting a line edit to the text it has emits no
        // change, so the report has to come from SetName itself.
        QCOMPARE(names, QStringList{"Player1"});
        dialog.SetName(QStringLiteral("Bo"));
        QCOMPARE(names.last(), QStringLiteral("Bo"));
        names.clear();
        edit->setFocus();
        // Moves the cursor behind "Bo" without selecting, so the keys add to the name instead of
        // replacing it.
        edit->end(false);
        QTest::keyClicks(edit, QStringLiteral("b!"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(names, (QStringList{"Bob", "Bob!", "Bob"}));
        // The eighth character is the last one taken.
        QTest::keyClicks(edit, QStringLiteral("123456"));
        QCOMPARE(edit->text(), QStringLiteral("Bob12345"));
        QCOMPARE(names.last(), QStringLiteral("Bob12345"));
        // Three reports from before and five from this line: of the six digits typed, the 6 would
        // be the ninth character and is refused without a report.
        QCOMPARE(names.size(), 3 + 5);
        // An empty name is a name too, and the close box keeps what was typed.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QCOMPARE(names.last(), QString());
        QTest::keyClicks(edit, QStringLiteral("Ann"));
        dialog.close();
        QCOMPARE(names.last(), QStringLiteral("Ann"));
    }

    void playerNameLongStoredNameIsShownWholeAndOnlyShortened()
    {
        QStringList names;
        TConfigu dialog([&](const QString& n) { names << n; });
        dialog.show();
        QLineEdit* edit = dialog.PlayerName();
        dialog.SetName(QStringLiteral("Alexandrina"));
        QCOMPARE(edit->text(), QStringLiteral("Alexandrina"));
        // The stored name has 11 characters, over the edit's limit of 8, yet it must be passed on
        // and shown uncut.
        QCOMPARE(names, QStringList{"Alexandrina"});
        edit->setFocus();
        edit->end(false);
        // At or above the limit typing is refused, while deleting still works. The name can
        // therefore only shrink until it falls below 8.
        QTest::keyClick(edit, Qt::Key_X);
        QCOMPARE(edit->text(), QStringLiteral("Alexandrina"));
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(names.last(), QStringLiteral("Alexandrin"));
        QTest::keyClick(edit, Qt::Key_X);
        QCOMPARE(edit->text(), QStringLiteral("Alexandrin"));
        // From 10 characters down to 7, which leaves room for one more: of "er" the e is taken and
        // the r refused.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("Alexand"));
        QTest::keyClicks(edit, QStringLiteral("er"));
        QCOMPARE(edit->text(), QStringLiteral("Alexande"));
        QCOMPARE(names.last(), QStringLiteral("Alexande"));
    }

    void showPlayerNameDialogRunsModally()
    {
        QStringList names;
        bool typed = false;
        WhenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<TConfigu*>(w);
            QVERIFY(dialog);
            QCOMPARE(dialog->PlayerName()->text(), QStringLiteral("Zoe"));
            QCOMPARE(w->windowModality(), Qt::ApplicationModal);
            // Drops the selection the dialog opens with, so that y is added to "Zoe".
            dialog->PlayerName()->end(false);
            QTest::keyClicks(dialog->PlayerName(), QStringLiteral("y"));
            typed = true;
            QTest::keyClick(dialog->PlayerName(), Qt::Key_Return);
        });
        ShowPlayerNameDialog(QStringLiteral("Zoe"), [&](const QString& n) { names << n; });
        QVERIFY(typed);
        // The first entry is the stored name being put in, the second the one key typed; accepting
        // with Return adds no further report.
        QCOMPARE(names, (QStringList{"Zoe", "Zoey"}));
        QVERIFY(!QApplication::activeModalWidget());
    }

    void typingAtOnceReplacesTheName()
    {
        QStringList names;
        WhenModal([&](QWidget* w) {
            auto* dialog = qobject_cast<TConfigu*>(w);
            QVERIFY(dialog);
            // No end() here, unlike the test before: the name must be selected when the dialog
            // opens, so the first key replaces it.
            QTest::keyClicks(dialog->PlayerName(), QStringLiteral("Ann"));
            QTest::keyClick(dialog->PlayerName(), Qt::Key_Return);
        });
        ShowPlayerNameDialog(QStringLiteral("Player1"), [&](const QString& n) { names << n; });
        QCOMPARE(names.last(), QStringLiteral("Ann"));
    }

    void aboutBoxRunsModally()
    {
        bool seen = false;
        WhenModal([&](QWidget* w) {
            // Only recorded here and verified after the call, so that Return is still sent and the
            // box closes even if its type is wrong.
            seen = qobject_cast<TAboutBox*>(w) != nullptr;
            const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
            QVERIFY((w->frameGeometry().center() - centre).manhattanLength() <= 2);
            QTest::keyClick(w, Qt::Key_Return);
        });
        ShowAboutBox();
        QVERIFY(seen);
        // The box has to be destroyed by the time the call returns, not just hidden.
        for (QWidget* w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<TAboutBox*>(w));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc file is included below
// because the Q_OBJECT classes are defined in a source file and not in a header.
QTEST_MAIN(SmallWindowsTest)
#include "windows_test.moc"

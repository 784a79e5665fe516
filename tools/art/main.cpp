// velmar-art: draws every picture of the game into one folder.
#include "ArtKit.h"
#include "Scenes.h"
#include "Tileset.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include <cstdio>

namespace {

// Raised by check for each file that could not be written, and turned into the exit status at the
// end of main.
int failures = 0;

void check(bool ok, const QString& path)
{
    if (!ok) {
        std::fprintf(stderr, "velmar-art: cannot write %s\n", qPrintable(path));
        ++failures;
    }
}

// The hot spot goes into a text file beside the PNG as x, a space and y, so (3, 5) gives "3 5". It
// is written even when the image failed, and the two failures count separately.
void writeCursor(const QDir& out, const QString& name, const art::Cursor& c)
{
    const QString png = out.filePath(name + ".png");
    check(art::savePng(c.image, png), png);
    const QString spot = out.filePath(name + ".hotspot");
    QFile f(spot);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        check(false, spot);
        return;
    }
    QTextStream(&f) << c.hotSpot.x() << ' ' << c.hotSpot.y() << '\n';
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is built, so this must come first;
    // it lets the program draw without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The program name and one folder make two. A wrong count returns 2, while a folder or file
    // that cannot be written returns 1.
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: velmar-art OUTPUT-FOLDER\n");
        return 2;
    }
    QDir out(args[1]);
    if (!out.mkpath(".")) {
        std::fprintf(stderr, "velmar-art: cannot create %s\n", qPrintable(args[1]));
        return 1;
    }
    // A failed write is counted and the run goes on, so one run names each picture that failed.
    auto bmp = [&](const QImage& img, const char* name) {
        const QString path = out.filePath(name);
        check(art::saveBmp(img, path), path);
    };
    auto png = [&](const QImage& img, const QString& name) {
        const QString path = out.filePath(name);
        check(art::savePng(img, path), path);
    };

    bmp(art::tilesetPicture(art::clearStyle()), "pai.bmp");
    bmp(art::tilesetPicture(art::darkerStyle()), "darkpai.bmp");
    bmp(art::kanjiBackground(), "kanji.bmp");
    bmp(art::dragonsBackground(), "dragons.bmp");
    bmp(art::orientalTheme(), "oriental.bmp");
    bmp(art::hallPanel(), "hof.bmp");
    const art::Hands h = art::hands();
    bmp(h.hand1, "hand1.bmp");
    bmp(h.hand2, "hand2.bmp");
    bmp(h.mask, "handmask.bmp");
    png(art::jewel(), "jewel.png");
    writeCursor(out, "cursor-techno", art::technoCursor());
    writeCursor(out, "cursor-hand", art::handCursor());
    bmp(art::splash(), "splash.bmp");
    for (int size : {16, 32, 48, 64, 128, 256})
        png(art::icon(size), QString("velmar-%1.png").arg(size));
    return failures == 0 ? 0 : 1;
}

// Renders what the board will look like with each tileset: a dealt-looking
// board through the masked compositor, and sheets of the 42 faces on the plain
// face and on both overlays.
#include "Compositor.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <random>

using namespace preview;

namespace {

// Stacks 92, 48, 24, 8 and 1 tiles on levels 0 to 4 and adds five wing tiles, 178 in all. Faces
// stay 0 until the positions are complete, because the face list is sized from the board.
std::vector<PlacedTile> dealtBoard()
{
    std::vector<PlacedTile> b;
    auto add = [&](int x, int y, int z) { b.push_back({x, y, z, 0, Mark::None}); };
    // Tiles are two columns wide and two rows high, hence the steps of 2; the four corners of the
    // ground level stay empty.
    for (int x = 2; x <= 24; x += 2)
        for (int y = 1; y <= 15; y += 2)
            if (!((x == 2 || x == 24) && (y == 1 || y == 15))) add(x, y, 0);
    for (int x = 6; x <= 20; x += 2)
        for (int y = 3; y <= 13; y += 2)
            add(x, y, 1);
    for (int x = 8; x <= 18; x += 2)
        for (int y = 5; y <= 11; y += 2)
            add(x, y, 2);
    for (int x = 10; x <= 16; x += 2)
        for (int y = 7; y <= 9; y += 2)
            add(x, y, 3);
    // Odd column and even row centre this tile over the four level-3 tiles at columns 12 and 14,
    // rows 7 and 9.
    add(13, 8, 4);
    // Half-offset wings: the right one shows the shortened bottom strip.
    add(0, 8, 0);
    // Each of the first two tiles here has the next one a column right and two rows down, which is
    // the case paintBoard tests for.
    add(26, 6, 0);
    add(27, 8, 0);
    add(28, 10, 0);
    add(30, 8, 0);
    // The fixed seed gives the same board on every run with the same standard library, so previews
    // of different tilesets can be compared.
    std::mt19937 rng(20260101u);
    std::vector<int> faces;
    // Faces are handed out in turn before shuffling: 178 tiles give faces 1 to 10 five times and
    // the others four times.
    for (std::size_t i = 0; i < b.size(); ++i)
        faces.push_back(static_cast<int>(i % 42) + 1);
    std::shuffle(faces.begin(), faces.end(), rng);
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i].face = faces[i];
    // A few tiles in every highlight state, on the front row where they show.
    int marked = 0;
    for (auto& t : b) {
        // Tiles were added column by column, so this marks columns 4, 6, 8 and 10 of row 15,
        // alternating First and Second.
        if (t.z == 0 && t.y == 15 && marked < 4) t.mark = marked++ % 2 == 0 ? Mark::First : Mark::Second;
        if (t.z == 1 && t.y == 13 && t.x == 12) t.mark = Mark::Second;
        if (t.z == 4) t.mark = Mark::First;
    }
    return b;
}

// Cells are 50 x 60 for tiles of 46 x 56, which leaves a 4-pixel gap all round; cell (2, 1) is
// drawn at (104, 64).
QImage sheet(const QImage& tileset, const QImage& tiles, int kind)
{
    QImage out(9 * 50 + 4, 5 * 60 + 4, QImage::Format_RGB32);
    out.fill(QColor(0, 96, 96));
    QPainter p(&out);
    for (int f = 1; f <= 42; ++f) {
        const QPoint c = faceCell(f);
        p.drawImage(4 + 50 * c.x(), 4 + 60 * c.y(), faceOn(tileset, tiles, f, kind));
    }
    return out;
}

// The side panel with its texts over the picture, as the hall of fame paints it.
QImage panelWithTexts(const QImage& background)
{
    QImage img = background.convertToFormat(QImage::Format_RGB32);
    QPainter p(&img);
    QFont title("Arial");
    title.setPointSize(10);
    title.setBold(true);
    QFont names("Courier New");
    names.setPointSize(10);
    names.setBold(true);
    auto text = [&](int x, int y, const QString& s, const QFont& f, const QColor& c) {
        p.setFont(f);
        p.setPen(c);
        // drawText expects the baseline, while y here is the top of the line, so the font's ascent
        // is added.
        p.drawText(QPoint(x, y + QFontMetrics(f).ascent()), s);
    };
    text(21, 50, "HALL OF", title, QColor(255, 255, 0));
    text(31, 70, "FAME", title, QColor(255, 255, 0));
    const char* players[] = {"Aiko", "Bruno", "Chen", "Dana", "Emil", "Fumiko", "Gita", "Hugo", "Ines", "Jun"};
    // Each rank takes 30 pixels, the time 12 below the name. Rank 1 has its name at 110 and
    // "04:07" at 122; rank 10 has 380 and "13:10".
    for (int r = 1; r <= 10; ++r) {
        text(15, 30 * r + 80, players[r - 1], names, Qt::white);
        text(39, 30 * r + 92, QString("%1:%2").arg(r + 3, 2, 10, QChar('0')).arg(r * 7 % 60, 2, 10, QChar('0')), names,
             QColor(0, 255, 255));
    }
    return img;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser cli;
    cli.addHelpOption();
    cli.addOption({"resources", "Folder with the pictures.", "dir", "resources"});
    cli.addOption({"out", "Folder for the preview PNG files.", "dir", "preview"});
    // On --help or an unknown option this call ends the program itself, before any folder is made.
    cli.process(app);
    const QDir res(cli.value("resources"));
    QDir out(cli.value("out"));
    if (!out.mkpath(".")) return 1;

    struct Look {
        const char* name;
        QImage tileset, background;
    };
    // The theme is one picture: its tileset is read from the top left, its board background from
    // row 568 down, and the side panel is cut out further below. If the file is missing, the copy
    // is null too and the check in the loop catches it.
    const QImage theme(res.filePath("oriental.bmp"));
    const std::vector<Look> looks = {
        {"pai-kanji", QImage(res.filePath("pai.bmp")), QImage(res.filePath("kanji.bmp"))},
        {"darkpai-dragons", QImage(res.filePath("darkpai.bmp")), QImage(res.filePath("dragons.bmp"))},
        {"oriental", theme, theme.copy(0, 568, 704, 468)},
    };
    const auto board = dealtBoard();
    int failures = 0;
    for (const auto& look : looks) {
        // Besides reporting the loss, this guards the tiling loops below: a null background has
        // width and height 0, so they would never advance. The other looks are still drawn.
        if (look.tileset.isNull() || look.background.isNull()) {
            std::fprintf(stderr, "missing pictures for %s\n", look.name);
            ++failures;
            continue;
        }
        QImage bg(704, 468, QImage::Format_RGB32);
        {
            // A background smaller than the board is repeated and clipped at the edges. The inner
            // block ends the painter before bg is used.
            QPainter p(&bg);
            for (int y = 0; y < 468; y += look.background.height())
                for (int x = 0; x < 704; x += look.background.width())
                    p.drawImage(x, y, look.background);
        }
        const QImage tiles = composeTiles(look.tileset);
        QImage shown = paintBoard(bg, look.tileset, tiles, board);
        // The two players' hands, as a two-player game draws them over tiles.
        const QImage mask(res.filePath("handmask.bmp"));
        const std::pair<QString, QPoint> players[] = {{"hand1.bmp", {8, 9}}, {"hand2.bmp", {18, 11}}};
        for (const auto& [file, cell] : players) {
            const QImage hand(res.filePath(file));
            // A missing hand or mask only leaves the hand out and is not counted as a failure.
            if (hand.isNull() || mask.isNull()) continue;
            // Cell (8, 9) gives (179, 220) and cell (18, 11) gives (379, 270).
            const QPoint at(20 * cell.x() + 10 + 9, 25 * cell.y() - 15 + 10);
            andRect(shown, at, mask.convertToFormat(QImage::Format_RGB32), mask.rect());
            orRect(shown, at, hand.convertToFormat(QImage::Format_RGB32), hand.rect());
        }
        if (look.name == std::string("oriental")) {
            QImage wide(704 + 92, 468, QImage::Format_RGB32);
            QPainter p(&wide);
            p.drawImage(0, 0, shown);
            p.drawImage(704, 0, panelWithTexts(theme.copy(612, 100, 92, 468)));
            // Painting must be finished before wide is shared with shown and saved.
            p.end();
            shown = wide;
        }
        // A failed save returns false, so the negation adds one to the count.
        failures += !shown.save(out.filePath(QString("board-%1.png").arg(look.name)));
        for (int kind = 0; kind < 3; ++kind) {
            const QImage s = sheet(look.tileset, tiles, kind);
            failures += !s.save(out.filePath(QString("faces-%1-%2.png").arg(look.name).arg(kind)));
            // Fast scaling repeats pixels without smoothing, so in the threefold zoom single
            // pixels of a face can be judged.
            failures += !s.scaled(s.size() * 3, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                             .save(out.filePath(QString("faces-%1-%2-zoom.png").arg(look.name).arg(kind)));
        }
    }
    const QImage hof(res.filePath("hof.bmp"));
    if (hof.isNull())
        ++failures;
    else
        failures += !panelWithTexts(hof).save(out.filePath("panel-hof.png"));
    return failures == 0 ? 0 : 1;
}

/*
 * Builds the help dialog and fills it before it is shown. ShowHelp creates the window, loads the
 * notes, draws the legend and only then enters the modal loop. The legend is composed off screen
 * from a table of face groups, with FaceXY giving each face's place in the source image, and
 * reaches the form as a pixmap.
 */
#include "window/THelp.h"

#include "ui_THelp.h"

#include <QDir>
#include <QPixmap>

#include <memory>

#include "draw/FaceXY.h"
#include "platform/Bitmap.h"
#include "platform/RichText.h"

TAide* Aide = nullptr;

namespace {

struct LegendGroup {
    int FirstFace;
    int LastFace;
    int FacesTop;
    int FirstX;
    const char* Caption;
    int CaptionX;
    int CaptionY;
};

// Face ranges include both ends. The right-hand groups start where their last face ends at x 400,
// level with the nine-face rows: 0 + 8 * 45 + 40, 225 + 3 * 45 + 40 and 270 + 2 * 45 + 40.
constexpr LegendGroup kLegend[] = {
    {1, 9, 24, 0, "Craks (4 times each)", 0, 4},
    {10, 18, 104, 0, "Bamboos (4 times each)", 0, 82},
    {19, 27, 184, 0, "Dots (4 times each)", 0, 162},
    {28, 31, 264, 0, "Flowers (once each)", 0, 242},
    {32, 35, 344, 0, "Seasons (once each)", 0, 322},
    {39, 42, 264, 225, "Winds (4 times each)", 295, 242},
    {36, 38, 344, 270, "Dragons (4 times each)", 287, 322},
};

constexpr int kLegendWidth = 410;
constexpr int kLegendHeight = 409;
// A face without the tile's left edge, 6 pixels in from the tile image's corner.
constexpr int kFaceShift = 6;
constexpr int kFaceWidth = 40;
constexpr int kFaceHeight = 50;
constexpr int kFaceStep = 45;

}  // namespace

TAide::TAide(QWidget* owner) : QDialog(owner), ui(std::make_unique<Ui::TAide>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    ui->BitBtn1->raise();
    for (QPushButton* ok : {ui->BitBtn1, ui->Button1, ui->BitBtn2, ui->Button3})
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(ui->AideEnLigne, &QTabWidget::currentChanged, this, &TAide::PageShown);
    ui->AideEnLigne->setCurrentIndex(2);
    // currentChanged is emitted only when the index really changes, so this direct call sets the
    // default button even if the form already opens on page 2.
    PageShown(2);
}

TAide::~TAide() = default;

QTabWidget* TAide::Pages() const { return ui->AideEnLigne; }

QTextEdit* TAide::Notes() const { return ui->Memo1; }

QPushButton* TAide::OkButton(int page) const
{
    switch (page) {
    case 0: return ui->Button1;
    case 1: return ui->BitBtn2;
    case 2: return ui->Button3;
    default: return ui->BitBtn1;
    }
}

// For -1, the index Qt reports when no tab is current, the default button stays as it was,
// although OkButton would return BitBtn1.
void TAide::PageShown(int page)
{
    // A dialog keeps one default button, so it follows the page shown.
    if (QPushButton* ok = OkButton(page); ok && page >= 0) ok->setDefault(true);
}

void TAide::LoadNotes(const QString& fileName)
{
    LoadRichTextFile(*ui->Memo1->document(), fileName);
    // The notes open at their beginning.
    ui->Memo1->moveCursor(QTextCursor::Start);
}

void TAide::DrawLegend(const Bitmap& pai)
{
    Bitmap image(kLegendWidth, kLegendHeight);
    Canvas& c = image.canvas();
    c.Brush.Color = clTeal;
    c.Brush.Style = TBrushStyle::bsSolid;
    c.Pen.Color = clTeal;
    c.Font.Color = clWhite;
    // The canvas's own face stands in wider here than on the game's first platform and would cut
    // "Dragons (4 times each)" at the right edge; Arial keeps the captions' widths.
    c.Font.Name = QStringLiteral("Arial");
    c.Rectangle(0, 0, kLegendWidth, kLegendWidth);
    for (const LegendGroup& g : kLegend) {
        int x = g.FirstX;
        for (int f = g.FirstFace; f <= g.LastFace; ++f, x += kFaceStep) {
            const int sx = FaceXY[f].X + kFaceShift;
            const int sy = FaceXY[f].Y;
            c.CopyRect(Rect(x, g.FacesTop, x + kFaceWidth, g.FacesTop + kFaceHeight), pai.canvas(),
                       Rect(sx, sy, sx + kFaceWidth, sy + kFaceHeight));
        }
    }
    for (const LegendGroup& g : kLegend)
        c.TextOut(g.CaptionX, g.CaptionY, QString::fromLatin1(g.Caption));
    // The bitmap is local to this call, so legend takes its own copy of the pixels, which Legend
    // can still hand out afterwards.
    legend = image.Image().copy();
    ui->Pai->setGeometry(8, 0, kLegendWidth, kLegendHeight);
    ui->Pai->setPixmap(QPixmap::fromImage(legend));
}

void ShowHelp(const QString& programFolder, const Bitmap& pai)
{
    const auto help = std::make_unique<TAide>();
    Aide = help.get();
    // Clears Aide on every way out, including an exception from LoadNotes. Being declared after
    // help, it is destroyed first, so Aide is null before the dialog is deleted.
    struct Release {
        ~Release() { Aide = nullptr; }
    } release;
    help->LoadNotes(QDir(programFolder).filePath(QString::fromLatin1(kHelpNotesFile)));
    help->DrawLegend(pai);
    help->exec();
}

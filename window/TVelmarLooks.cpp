// The Background, Tileset and Theme menus: the check marks move first, then the picture loads,
// so an error leaves the marks on the new choice and the old picture on screen.
#include <QAbstractItemView>
#include <QCompleter>
#include <QFileInfo>

#include <exception>

#include "ui_TVelmar.h"
#include "window/TVelmar.h"

namespace {

bool FileExists(const QString& name) { return !name.isEmpty() && QFileInfo(name).isFile(); }

// What follows the last path separator.
QString FileNamePart(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

}  // namespace

QString TVelmar::RunOpenDialog(const QString& filter)
{
    // One dialog for the whole run: it opens on the name it last held.
    if (!OpenDialog) {
        OpenDialog = new QFileDialog(this);
        OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
        OpenDialog->setOption(QFileDialog::DontUseNativeDialog);
        OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
        // A typed name is accepted whether or not such a file exists.
        OpenDialog->setFileMode(QFileDialog::AnyFile);
    }
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    OpenDialog->setNameFilter(bar < 0 ? filter : filter.left(bar));
    const int result = ExecModal(*OpenDialog);
    // Return in the name field accepts, and the name's completer list pops up again as the
    // dialog closes: left alone it would stay over the board.
    for (QCompleter* completer : OpenDialog->findChildren<QCompleter*>())
        if (completer->popup()->isVisible()) completer->popup()->hide();
    if (result != QDialog::Accepted) return QString();
    const QStringList chosen = OpenDialog->selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

// ------------------------------------------------------------------------------------------ backgrounds

void TVelmar::None1Click()
{
    Options->ShowBackgroundMarks(2);
    // The theme stays in use: only the board's background turns teal.
    Drawing.NoneBackground();
}

void TVelmar::Kanji1Click()
{
    Options->ShowBackgroundMarks(0);
    ui->UseTheme->setChecked(false);
    Drawing.NouveauFond(ProgramFolder + QStringLiteral("kanji.bmp"));
}

void TVelmar::Dragons1Click()
{
    Options->ShowBackgroundMarks(1);
    ui->UseTheme->setChecked(false);
    Drawing.NouveauFond(ProgramFolder + QStringLiteral("dragons.bmp"));
}

void TVelmar::LoadBackgroundClick()
{
    AskWhenCheckedOrForgotten(ui->LoadBackground->isChecked(), Options->LastLoadedBackground,
                              [this] { return RunOpenDialog(QStringLiteral("BMP Background files (*.bmp)|*.bmp")); });
    if (!FileExists(Options->LastLoadedBackground)) return;
    Options->ShowBackgroundMarks(3);
    ui->UseTheme->setChecked(false);
    Drawing.NouveauFond(Options->LastLoadedBackground);
}

// ------------------------------------------------------------------------------------------ tilesets

void TVelmar::Load1Click()
{
    AskWhenCheckedOrForgotten(ui->Load1->isChecked(), Options->LastLoadedTileset,
                              [this] { return RunOpenDialog(QStringLiteral("BMP Tileset files (*.bmp)|*.bmp")); });
    if (!FileExists(Options->LastLoadedTileset)) return;
    Options->ShowTilesetMarks(0);
    ui->UseTheme->setChecked(false);
    // An unreadable file keeps the old picture; the tiles are rebuilt and shown before the error.
    std::exception_ptr failure;
    try {
        Drawing.LoadTileset(Options->LastLoadedTileset);
    } catch (...) {
        failure = std::current_exception();
    }
    Drawing.ChangeTexture();
    FullRedraw();
    if (failure) std::rethrow_exception(failure);
}

void TVelmar::MahJongg1Click()
{
    Options->ShowTilesetMarks(1);
    ui->UseTheme->setChecked(false);
    Drawing.LoadTileset(ProgramFolder + QStringLiteral("pai.bmp"));
    Drawing.ChangeTexture();
    FullRedraw();
}

void TVelmar::MahJongg2Click()
{
    Options->ShowTilesetMarks(2);
    ui->UseTheme->setChecked(false);
    Drawing.LoadTileset(ProgramFolder + QStringLiteral("darkpai.bmp"));
    Drawing.ChangeTexture();
    FullRedraw();
}

// ------------------------------------------------------------------------------------------ themes

void TVelmar::LoadThemeClick()
{
    const QString chosen = RunOpenDialog(QStringLiteral("BMP Theme files (*.bmp)|*.bmp"));
    if (!FileExists(chosen)) return;
    Drawing.LoadTileset(chosen);
    // Once with the new overlays over the old tiles and background, as the game always did.
    FullRedraw();
    repaintHallPanel = true;
    Drawing.CopyThemeBackground();
    ui->UseTheme->setChecked(true);
    Drawing.ChangeTexture();
    FullRedraw();
    Options->LastLoadedTheme = chosen;
    ui->UseTheme->setText(QStringLiteral("Use Theme (") + FileNamePart(chosen) + QLatin1Char(')'));
}

void TVelmar::UseThemeClick(TAsked by)
{
    const bool fromCode = by == TAsked::ByGame;
    if (!fromCode) ui->UseTheme->setChecked(!ui->UseTheme->isChecked());
    if (ui->UseTheme->isChecked()) {
        Drawing.LoadTileset(Options->LastLoadedTheme);
        if (!fromCode) FullRedraw();
        Drawing.CopyThemeBackground();
        repaintHallPanel = true;
        Drawing.ChangeTexture();
        FullRedraw();
    } else {
        ActiveTilesetBackground();
    }
    ui->UseTheme->setText(QStringLiteral("Use Theme (") + FileNamePart(Options->LastLoadedTheme) + QLatin1Char(')'));
}

void TVelmar::ActiveTilesetBackground()
{
    // Each choice runs its item's handler in full; an error ends this too.
    if (ui->LoadBackground->isChecked()) {
        ui->LoadBackground->setChecked(false);
        LoadBackgroundClick();
    } else if (ui->Kanji1->isChecked()) {
        Kanji1Click();
    } else if (ui->Dragons1->isChecked()) {
        Dragons1Click();
    } else {
        None1Click();
    }
    if (ui->Load1->isChecked()) {
        ui->Load1->setChecked(false);
        Load1Click();
    } else if (ui->MahJongg1->isChecked()) {
        MahJongg1Click();
    } else {
        MahJongg2Click();
    }
}

/*
 * Runs the commands that change the board's background, tileset and theme. Each handler moves
 * check marks in Options or on the Use Theme item, has the Painter load a picture, and for tiles
 * rebuilds the textures before the host redraws. The check marks double as state:
 * ActiveTilesetBackground reads them to decide which handlers to run when no theme is in use.
 */
#include "window/Looks.h"

#include <QAction>

#include <exception>

#include "draw/Painter.h"
#include "platform/FileExists.h"
#include "records/LayoutFile.h"

namespace {

// What follows the last path separator.
QString FileNamePart(const QString& path) { return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1); }

}  // namespace

// The folder is kept by reference, so the caller's string must outlive this object, and a later
// change to it is seen at the next load. The items are copied, but their pointers lead to the same
// actions.
TLooks::TLooks(Painter& painter, TOptions& options, const TOptionItems& lookItems, const QString& folder,
               LooksHost& looksHost)
    : Drawing(painter), Options(options), items(lookItems), ProgramFolder(folder), host(looksHost)
{
}

// ------------------------------------------------------------------------------------------ backgrounds

void TLooks::None1Click()
{
    Options.ShowBackgroundMarks(bgNone);
    // The theme stays in use: only the board's background turns teal.
    Drawing.NoneBackground();
}

void TLooks::Kanji1Click()
{
    Options.ShowBackgroundMarks(bgKanji);
    // Choosing a picture of one's own ends the theme, so its mark goes off before the load.
    items.UseTheme->setChecked(false);
    Drawing.NouveauFond(ProgramFolder + QStringLiteral("kanji.bmp"));
}

void TLooks::Dragons1Click()
{
    Options.ShowBackgroundMarks(bgDragons);
    items.UseTheme->setChecked(false);
    Drawing.NouveauFond(ProgramFolder + QStringLiteral("dragons.bmp"));
}

void TLooks::LoadBackgroundClick()
{
    // The mark is read here, before ShowBackgroundMarks moves it: it tells a repeated choice of
    // this item from a first one.
    AskWhenCheckedOrForgotten(items.Background[bgFromDisk]->isChecked(), Options.LastLoadedBackground, [this] {
        return host.RunOpenDialog(QStringLiteral("BMP Background files (*.bmp)|*.bmp"));
    });
    // A path that names no file ends the command before this handler moves a mark or touches the
    // picture.
    if (!FileExists(Options.LastLoadedBackground)) return;
    Options.ShowBackgroundMarks(bgFromDisk);
    items.UseTheme->setChecked(false);
    Drawing.NouveauFond(Options.LastLoadedBackground);
}

// ------------------------------------------------------------------------------------------ tilesets

void TLooks::Load1Click()
{
    // As with the background, the mark's state before this command goes in, together with the path
    // to use or replace.
    AskWhenCheckedOrForgotten(items.Tileset[tsFromDisk]->isChecked(), Options.LastLoadedTileset,
                              [this] { return host.RunOpenDialog(QStringLiteral("BMP Tileset files (*.bmp)|*.bmp")); });
    if (!FileExists(Options.LastLoadedTileset)) return;
    Options.ShowTilesetMarks(tsFromDisk);
    items.UseTheme->setChecked(false);
    // An unreadable file keeps the old picture; the tiles are rebuilt and shown before the error.
    std::exception_ptr failure;
    try {
        Drawing.LoadTileset(Options.LastLoadedTileset);
    } catch (...) {
        failure = std::current_exception();
    }
    Drawing.ChangeTexture();
    host.FullRedraw();
    // Rethrown only now, with its original type, so the caller's error display comes after the
    // redraw.
    if (failure) std::rethrow_exception(failure);
}

void TLooks::MahJongg1Click() { ProgramTilesetClick(tsClear, QStringLiteral("pai.bmp")); }
void TLooks::MahJongg2Click() { ProgramTilesetClick(tsDark, QStringLiteral("darkpai.bmp")); }

void TLooks::ProgramTilesetClick(std::int32_t choice, const QString& fileName)
{
    Options.ShowTilesetMarks(choice);
    items.UseTheme->setChecked(false);
    // Unlike Load1Click, an error here leaves at once: the marks have moved, but the textures are
    // not rebuilt and nothing is redrawn.
    Drawing.LoadTileset(ProgramFolder + fileName);
    Drawing.ChangeTexture();
    host.FullRedraw();
}

// ------------------------------------------------------------------------------------------ themes

void TLooks::LoadThemeClick()
{
    // The path stays in a local until everything has loaded, so an error keeps LastLoadedTheme on
    // the previous theme for UseThemeClick.
    const QString chosen = host.RunOpenDialog(QStringLiteral("BMP Theme files (*.bmp)|*.bmp"));
    if (!FileExists(chosen)) return;
    Drawing.LoadTileset(chosen);
    // Once with the new overlays over the old tiles and background, as the game always did.
    host.FullRedraw();
    host.RepaintHallPanelToo();
    Drawing.CopyThemeBackground();
    items.UseTheme->setChecked(true);
    // The textures are rebuilt only after tileset and background are both in place; the second
    // full redraw then shows them together.
    Drawing.ChangeTexture();
    host.FullRedraw();
    Options.LastLoadedTheme = chosen;
    // For "/games/sets/jade.bmp" the last slash is at index 11, so the text from 12 on gives "Use
    // Theme (jade.bmp)". Without a slash the index is -1 and the whole name is kept.
    items.UseTheme->setText(QStringLiteral("Use Theme (") + FileNamePart(chosen) + QLatin1Char(')'));
}

void TLooks::UseThemeClick(TAsked by)
{
    const bool fromCode = by == TAsked::ByGame;
    // A player's click must flip the mark first, since the branch below acts on the mark and not
    // on who asked.
    if (!fromCode) items.UseTheme->setChecked(!items.UseTheme->isChecked());
    if (items.UseTheme->isChecked()) {
        Drawing.LoadTileset(Options.LastLoadedTheme);
        if (!fromCode) host.FullRedraw();
        Drawing.CopyThemeBackground();
        host.RepaintHallPanelToo();
        Drawing.ChangeTexture();
        host.FullRedraw();
    } else {
        // With the theme off, the marks of the two other menus still hold the player's choices,
        // and these are loaded again.
        ActiveTilesetBackground();
    }
    items.UseTheme->setText(QStringLiteral("Use Theme (") + FileNamePart(Options.LastLoadedTheme) + QLatin1Char(')'));
}

// Background first, then tileset: with Kanji and the dark tiles marked, Kanji1Click runs and then
// MahJongg2Click.
void TLooks::ActiveTilesetBackground()
{
    // Each choice runs its item's handler in full; an error ends this too.
    if (items.Background[bgFromDisk]->isChecked()) {
        // The mark is cleared so that LoadBackgroundClick sees an unchecked item, as for a first
        // choice, not a repeated one. It sets the mark again once the file is found.
        items.Background[bgFromDisk]->setChecked(false);
        LoadBackgroundClick();
    } else if (items.Background[bgKanji]->isChecked()) {
        Kanji1Click();
    } else if (items.Background[bgDragons]->isChecked()) {
        Dragons1Click();
    } else {
        // Reached for the None item and also when no background is marked.
        None1Click();
    }
    if (items.Tileset[tsFromDisk]->isChecked()) {
        // Cleared for the same reason as the background's mark above.
        items.Tileset[tsFromDisk]->setChecked(false);
        Load1Click();
    } else if (items.Tileset[tsClear]->isChecked()) {
        MahJongg1Click();
    } else {
        // The dark set also serves when no tileset is marked.
        MahJongg2Click();
    }
}

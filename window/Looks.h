// The looks of the main window: the Background, Tileset and Theme menus and the side panel's
// picture. The check marks move first, then the picture loads, so an error leaves the marks on the
// new choice and the old picture on screen.
#pragma once

#include <QString>

#include <cstdint>

#include "platform/Bitmap.h"
#include "window/Options.h"

class Painter;

// Who asks for a command: the player (a menu item or a button) or the game itself.
enum class TAsked { ByPlayer, ByGame };

// What the looks ask of the window.
class LooksHost {
public:
    // The shared open-file dialog; filter as "description|pattern". The chosen path, or empty on
    // Cancel. A typed name of a file that does not exist is returned too.
    virtual QString RunOpenDialog(const QString& filter) = 0;
    virtual void FullRedraw() = 0;
    // From now on every board repaint repaints the side panel too.
    virtual void RepaintHallPanelToo() = 0;

protected:
    ~LooksHost() = default;
};

class TLooks {
public:
    // programFolder ends with its separator; it is read when a picture loads.
    // items are the options' items, whose marks the looks move and read.
    TLooks(Painter& drawing, TOptions& options, const TOptionItems& items, const QString& programFolder,
           LooksHost& host);

    // The side panel's picture "hof.bmp"; empty without the file.
    Bitmap HofPic;

    void None1Click();
    void Kanji1Click();
    void Dragons1Click();
    void LoadBackgroundClick();
    void Load1Click();
    void MahJongg1Click();
    void MahJongg2Click();
    void LoadThemeClick();
    // Asked by the game (start-up), the check is applied as it stands; the player's click flips it.
    void UseThemeClick(TAsked by);
    // The checked background and tileset, each loaded by its item's handler.
    void ActiveTilesetBackground();

private:
    // A tileset beside the program: its mark alone on, then the picture.
    void ProgramTilesetClick(std::int32_t choice, const QString& fileName);

    Painter& Drawing;
    TOptions& Options;
    TOptionItems items;
    const QString& ProgramFolder;
    LooksHost& host;
};

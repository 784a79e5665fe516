// The 22 options of the settings file as the running window holds them: check marks of the menus,
// values kept here, and the few that other parts own (the highlight mode, the layout number, the
// music and sound switches, the last layout file). Start-up hands the stored options over in one
// place and the close gathers them back in one place, in the key order of the settings file.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

#include "window/Settings.h"

class GameState;
class LayoutFiles;
class Painter;
class QAction;
class TIniFile;
class TMusic;

// The stored numbers of the background and tileset choices, in their groups' order.
enum TBackgroundChoice : std::int32_t { bgKanji = 0, bgDragons = 1, bgNone = 2, bgFromDisk = 3 };
enum TTilesetChoice : std::int32_t { tsFromDisk = 0, tsClear = 1, tsDark = 2 };

// The menu items whose check marks are options, or show a group's choice.
struct TOptionItems {
    QAction* Moves = nullptr;
    QAction* WarnMe = nullptr;
    QAction* Res800 = nullptr;
    QAction* StartupGame = nullptr;
    QAction* StartMusic = nullptr;
    QAction* ShowHallFame = nullptr;
    QAction* CoolMouse = nullptr;
    QAction* UseTheme = nullptr;
    QAction* ShowTime = nullptr;
    QAction* EnableHall = nullptr;
    QAction* Highlight[3] = {};   // hmNone, hmRectangle, hmColor
    QAction* Keyboard[2] = {};    // klQwerty, klAzerty
    QAction* Background[4] = {};  // Kanji1, Dragons1, None1, LoadBackground
    QAction* Tileset[3] = {};     // Load1, MahJongg1, MahJongg2
};

// Where an option lives while the game runs: the close gets it from there, start-up sets it there.
// Without Set, start-up applies the stored value at a step of its own.
template <typename T>
struct TOptionPlace {
    std::function<T()> Get;
    std::function<void(const T&)> Set;
};

// The place of each option, under the names of TSettings, for EachKey.
struct TOptionPlaces {
    TOptionPlace<std::int32_t> Highlight;
    TOptionPlace<bool> ShowMoves;
    TOptionPlace<bool> PlayMusic;
    TOptionPlace<bool> PlaySounds;
    TOptionPlace<bool> NeverWarn;
    TOptionPlace<QString> CurrentPlayer1;
    TOptionPlace<std::int32_t> Background;
    TOptionPlace<std::int32_t> BoardNumber;
    TOptionPlace<bool> SetRes800;
    TOptionPlace<bool> StartDirectly;
    TOptionPlace<std::int32_t> Tileset;
    TOptionPlace<QString> LastLoadedTileset;
    TOptionPlace<QString> LastLoadedLayout;
    TOptionPlace<QString> LastLoadedBackground;
    TOptionPlace<QString> LastLoadedTheme;
    TOptionPlace<std::int32_t> KeyboardLayout;
    TOptionPlace<bool> StartMusic;
    TOptionPlace<bool> ShowHallOfFame;
    TOptionPlace<bool> CoolMouse;
    TOptionPlace<bool> UseTheme;
    TOptionPlace<bool> ShowTime;
    TOptionPlace<bool> EnableHall;
};

class TOptions {
public:
    TOptions(const TOptionItems& items, GameState& state, Painter& drawing, LayoutFiles& files,
             const std::unique_ptr<TMusic>& music);
    // The places point into this object.
    TOptions(const TOptions&) = delete;
    TOptions& operator=(const TOptions&) = delete;

    // Held from start-up to the close.
    QString CurrentPlayer;
    std::int32_t KeyboardLayout = 0;
    // As stored: start-up opens the side panel by it; the close writes the panel's mark.
    bool ShowHallOfFame = false;
    QString LastLoadedTileset;
    QString LastLoadedBackground;
    QString LastLoadedTheme;

    // "Never warn me": its check mark is the option.
    bool NeverWarn() const;

    // Reads the 22 keys and hands each to its place: the marks and values that need nothing else;
    // the groups, music and sounds are for start-up to apply at their steps, from what is returned.
    TSettings Read(const TIniFile& file, const QString& programFolder);
    // The 22 options as this run leaves them.
    TSettings Gather() const;

    // Each exclusive group's marks: the item of `choice` alone on (none for a number outside).
    void ShowHighlightMarks(std::int32_t mode);
    void ShowKeyboardMarks(std::int32_t layout);
    void ShowBackgroundMarks(std::int32_t background);
    void ShowTilesetMarks(std::int32_t tileset);

private:
    TOptionItems items;
    TOptionPlaces places;
};

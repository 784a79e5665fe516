#pragma once

// The hall-of-fame side panel: "HALL OF" / "FAME" and the ten names and times
// of the layout in use over a background picture, composed in the painter's
// SaveHof and copied to its HofBox; and the rules for showing the panel.

#include "draw/Painter.h"
#include "records/HallOfFame.h"

#include <QString>

class Bitmap;
class DrawHost;
class GameState;

// Narrower screens have no room for the panel beside the board.
constexpr int kHallPanelMinScreenWidth = 800;

constexpr bool HallPanelAllowed(int screenWidth) { return screenWidth >= kHallPanelMinScreenWidth; }

// What a click on Options > "Show Hall of fame" does.
struct THallPanelToggle {
    // False on a narrow screen: nothing changes, not even the check mark.
    bool Changed = false;
    // The item's new check mark: the panel is shown (and RepaintHallPanel set) when true.
    bool Checked = false;
    // The main window's new outer width.
    int WindowWidth = 0;
};

constexpr THallPanelToggle HallPanelToggle(int screenWidth, bool checked, int windowWidth)
{
    if (!HallPanelAllowed(screenWidth)) return THallPanelToggle{false, checked, windowWidth};
    return THallPanelToggle{true, !checked, checked ? windowWidth - kSidePanelWidth : windowWidth + kSidePanelWidth};
}

// The main window's state that the panel reads beside the game state.
struct THallPanelView {
    int ScreenWidth = 0;
    // The check marks of Options > "Show Hall of fame" and Theme > "Use Theme".
    bool ShowHallFame = false;
    bool UseTheme = false;
    // Its name is drawn in italics; 0 for none.
    int ReachedRank = 0;
};

// "hof.bmp" of the given folder into hofPic when the file exists; a file that
// is there but unreadable raises the bitmap's error. Without the file hofPic
// stays as it was.
void LoadHofPic(Bitmap& hofPic, const QString& folder);

// Paints the panel. The background comes from the theme's panel region of
// painter.PaiBuffer when the theme is used, else from hofPic; an empty hofPic
// leaves SaveHof's old pixels. A Rivers game, layout 6 and the editor show the
// background alone. The finished picture goes to painter.HofBox and host is
// told. Does nothing on a narrow screen or while the panel is not shown.
// An entry whose time is not a number raises EConvertError where it stands:
// SaveHof keeps the texts drawn so far and HofBox is left alone.
void ShowPanelHOF(Painter& painter, DrawHost& host, const GameState& game, const THallOfFame& hall,
                  const Bitmap& hofPic, const THallPanelView& view);

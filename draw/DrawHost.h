#pragma once

// What the board painter needs from the program around it. The main window
// implements it; every call has a "nothing to do" default so that the painter
// also works on its own (tests, and before the window has these parts).

#include "platform/Canvas.h"

class DrawHost {
public:
    virtual ~DrawHost() = default;

    // The side panel wants repainting with every board repaint.
    virtual bool RepaintHallPanel() { return false; }
    // Repaints the hall-of-fame side panel.
    virtual void ShowPanelHOF() {}
    // The end of a game, run once when a repaint finds the board cleared.
    virtual void EndOfGame() {}
    // Editor level button 1..5 is down.
    virtual bool LevelDown(int level)
    {
        (void)level;
        return false;
    }
    // The "Show Hall of fame" item carries its check mark.
    virtual bool ShowHallFameChecked() { return false; }

    // Pixels of the visible board image changed inside r (board image
    // coordinates, right and bottom exclusive); the window updates its widget.
    virtual void GameChanged(const TRect& r) { (void)r; }
    // The same for the side panel image.
    virtual void HofBoxChanged(const TRect& r) { (void)r; }
};

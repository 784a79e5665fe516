// The hall of fame in the main window: the end of a game, the list window and the side panel, with
// the table, the rank this run reached and the side panel's repaint mark.
#pragma once

#include <QString>

#include <cstdint>

#include "records/HallOfFame.h"
#include "window/Looks.h"

class DrawHost;
class GameState;
class Painter;
class QAction;
struct TScoresRequest;

// What the hall of fame asks of the window.
class HallHost {
public:
    virtual void WriteScore() = 0;
    virtual void ShowStatusMessage(const QString& text) = 0;
    virtual void InfoBox(const QString& caption, const QString& text) = 0;
    // The list window, run modally.
    virtual void RunScores(THallOfFame& hall, const TScoresRequest& request) = 0;
    virtual int ScreenWidth() = 0;
    // The window's outer width now.
    virtual int WindowWidth() = 0;
    // The side panel shown or hidden, the window made windowWidth wide.
    virtual void ShowSidePanel(bool shown, int windowWidth) = 0;

protected:
    ~HallHost() = default;
};

// The items whose marks the hall of fame reads and moves.
struct THallItems {
    QAction* EnableHall = nullptr;
    QAction* ShowHallFame = nullptr;
    QAction* UseTheme = nullptr;
};

class THall {
public:
    // currentPlayer and hofPic are read when a game ends and when the panel is drawn.
    THall(GameState& state, Painter& drawing, DrawHost& drawHost, const THallItems& items, const QString& currentPlayer,
          const Bitmap& hofPic, HallHost& host);

    THallOfFame HallOfFame;
    std::int32_t ReachedRank = 0;
    // While set, every board repaint also repaints the side panel.
    bool RepaintPanel = false;

    // The end of a game: the final figures, the entry, the boxes.
    void EndOfGame();
    // Help > Hall of fame and the toolbar's button; asked by the game, the after-game form.
    void ShowScores(TAsked by);
    // The side panel's picture and list.
    void ShowPanelHOF();
    // Options > Show Hall of fame.
    void ShowHallPanel();

private:
    GameState& State;
    Painter& Drawing;
    DrawHost& drawHost;
    THallItems items;
    const QString& CurrentPlayer;
    const Bitmap& HofPic;
    HallHost& host;
};

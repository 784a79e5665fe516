// The main window's status bar: its eight panels, the score and time texts of every clock tick,
// the message panel, and the two-player no-move notice with its hold mark.
#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

class GameState;
class QAction;
class QObject;
class TStatusPanel;

// What the status bar asks of the window.
class StatusBarHost {
public:
    virtual std::int32_t TickCount() = 0;
    virtual void FullRedraw() = 0;
    // The two-player no-move notice, the clock stopped while it is up, then the shuffle. False
    // when the window was closed while it was up: the refresh ends there.
    virtual bool ShowNoMovesNotice() = 0;

protected:
    ~StatusBarHost() = default;
};

class TStatusBar {
public:
    // moves and showTime are the items whose marks show the moves count and the time.
    // The panels are of a fixed size from the bar's first layout on, the last one as wide as the
    // others leave the bar: a label that may change size has the whole window laid out again at
    // each new text, which the clock brings every second.
    TStatusBar(GameState& state, const std::array<TStatusPanel*, 8>& panels, const QAction& moves,
               const QAction& showTime, StatusBarHost& host);
    ~TStatusBar();

    // The refresh of every clock tick.
    void WriteScore();
    // The message panel's text (UTF-8, or as a QString).
    void ShowMessage(std::string_view text);
    void ShowMessage(const QString& text);
    // The message panel's welcome line; a later no-move position shows the notice again.
    void ShowTitleLine();
    // The moves count as dashes until the next refresh of a running game.
    void HideMovesCount();

private:
    GameState& state;
    std::array<TStatusPanel*, 8> panel;
    StatusBarHost& host;
    // The marks of the moves and time items, followed as they change rather than asked at every tick.
    bool movesShown;
    bool timeShown;
    // The two-player no-move notice was shown and no move has come since.
    bool noticeHeld = false;
    // Sizes the panels whenever the bar's own size changes.
    std::unique_ptr<QObject> fit;
};

#pragma once

// The layout choice: the four built-in layout items, the change every layout
// change goes through (SelectedLayout), and the notice or immediate deal that
// follows it (Warn). What it needs of the window comes through LayoutHost.

#include <QString>

#include <cstdint>

class GameState;

// What the layout choice, the layout file commands and the editor ask of the
// main window.
class LayoutHost {
public:
    virtual ~LayoutHost() = default;

    // ---- Layout menu
    // Ticks the item of boardNumber (Traditional1 1, BigHole1 3, Theater1 4,
    // Beatle1 5, Loadlayout 6) and unticks the other four.
    virtual void SetLayoutChecks(std::int32_t boardNumber) = 0;
    // The check state of "Start new game when changing layout" (WarnMe), that is NeverWarn.
    virtual bool WarnMeChecked() = 0;
    // The check state of "External layout" (Loadlayout).
    virtual bool LoadlayoutChecked() = 0;

    // ---- Hall of fame
    // ReachedRank := 0.
    virtual void ClearReachedRank() = 0;

    // ---- Messages
    // Modal message box with the information icon and an OK button.
    virtual void ShowLayoutNotice(const QString& caption, const QString& text) = 0;
    // The message panel of the status bar.
    virtual void ShowStatusMessage(const QString& text) = 0;

    // ---- Open dialog
    // Shows the open-file dialog with the filter in "description|pattern" form;
    // the chosen path, or empty when the dialog was cancelled. A name of a file
    // that does not exist yet may be typed.
    virtual QString OpenLayoutDialog(const QString& filter) = 0;
};

inline const QString kLayoutNoticeCaption = QStringLiteral("And now for something completely different.");
inline const QString kLayoutNoticeText = QStringLiteral(
    "You selected a new layout. Please note that you will have to start a new game before the changes take effect.");

// The status message of a built-in layout's item (1, 3, 4, 5); empty for any other number.
QString BuiltInLayoutMessage(std::int32_t boardNumber);

class LayoutChoice {
public:
    LayoutChoice(GameState& game, LayoutHost& host);
    LayoutChoice(const LayoutChoice&) = delete;
    LayoutChoice& operator=(const LayoutChoice&) = delete;

    // The notice has been shown during this run.
    bool WarnShown = false;

    // The item handlers: nothing when the layout is already in use, else
    // SelectedLayout and then the item's status message.
    void SelectTraditional() { SelectItem(1); }
    void SelectBlock() { SelectItem(3); }
    void SelectTheater() { SelectItem(4); }
    void SelectBeatle() { SelectItem(5); }
    void SelectItem(std::int32_t boardNumber);

    // BoardNumber := n, the menu marks follow, ReachedRank := 0, then Warn.
    void SelectedLayout(std::int32_t n);
    // The once-per-run notice while a game runs, or, with NeverWarn, a new deal.
    void Warn();

private:
    GameState& game;
    LayoutHost& host;
};

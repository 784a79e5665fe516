#pragma once

// The layout editor: builds a layout of exactly 144 tiles on the board, one
// level at a time, and leaves with it as layout 6, saved or not. It works on
// the game state (board, TilePos and CustomLayout kept in step) and reads the
// painter's edit and pick maps; the window's bars, boxes and buttons come
// through EditorHost.

#include "board/Tiles.h"
#include "records/LayoutChoice.h"

#include <QString>

#include <cstdint>

class GameState;
class Painter;
class LayoutFiles;

class EditorHost : public LayoutHost {
public:
    // EditorMenu becomes the menu bar and the toolbar panel Tools is hidden.
    virtual void ShowEditorMenu() = 0;
    // EditorPanel is shown.
    virtual void ShowEditorPanel() = 0;
    // EditorPanel is hidden, Tools shown (whatever the toolbar option says)
    // and MainMenu1 is the menu bar again.
    virtual void HideEditorPanel() = 0;
    // The name box Edit1.
    virtual void SetEditorName(const QString& name) = 0;
    virtual QString EditorName() = 0;
    // Label4 shows the number in decimal.
    virtual void ShowTilesToPlace(std::int32_t count) = 0;
    // Level button 1..5 is shown down and the other four up.
    virtual void ShowLevelDown(int level) = 0;
    // The plain message dialog (no icon, titled with the application title),
    // then the name box gives up the keyboard focus.
    virtual void ShowUnfinishedNotice(const QString& text) = 0;
};

inline const QString kUnfinishedLayoutText = QStringLiteral("You haven't finished building the layout yet !");

// The three items of the editor's menu.
enum class TEditorExit { Save, SaveAs, DontSave };

class LayoutEditor {
public:
    LayoutEditor(GameState& game, Painter& painter, LayoutFiles& files, EditorHost& host);
    LayoutEditor(const LayoutEditor&) = delete;
    LayoutEditor& operator=(const LayoutEditor&) = delete;

    // 144 minus the anchors in CustomLayout.
    std::int32_t TilesToPlace = 0;
    // The cell the last left click edited, from the edit map.
    TCellPos EditPos{};
    // The level button down (1..5): levels 1 up to it are drawn and left clicks
    // edit it. Level 5 at the start; kept for the whole run.
    int EditLevel = kLevels;

    // Layout > "Edit layout".
    void Editlayout1Click();
    // The board's editor click (handed on by ChoisitPai): the point in board
    // pixels, its column (x div 20) and row (y div 25), the button.
    void EditorClick(TPoint point, std::int32_t column, std::int32_t row, TMouseButton button);
    // A level button was clicked: it stays down (a click on the down button
    // does not raise it) and the board is repainted up to that level.
    void Level1Click(int level);
    // For the painter: button 1..5 is down.
    bool LevelDown(int level) const { return level == EditLevel; }
    // "Save", "Save as..." and "Don't save": leaves only with 144 tiles placed.
    // A failed save throws EInOutError and the editor stays open.
    void SaveandexitClick(TEditorExit item);

private:
    void PlaceTile(TPoint point);
    void RemoveTile(TPoint point);
    // TilesToPlace from the grid, shown in Label4.
    void CountTilesToPlace();

    GameState& game;
    Painter& painter;
    LayoutFiles& files;
    EditorHost& host;
};

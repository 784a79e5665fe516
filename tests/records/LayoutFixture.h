// The layout commands and the editor over a real game state and painter, with a window stand-in
// that records what it is asked, in order.
#pragma once

#include "board/GameState.h"
#include "board/Layouts.h"
#include "board/NullBoardHost.h"
#include "draw/DrawHost.h"
#include "draw/Painter.h"
#include "records/LayoutChoice.h"
#include "records/LayoutEditor.h"
#include "records/LayoutFile.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

// The window as the layout code sees it. Every call is recorded as text, e.g. "Checks(6)".
class FakeLayoutWindow : public EditorHost {
public:
    std::vector<std::string> Calls;
    bool NeverWarnChecked = false;
    bool ExternalChecked = false;
    // Answers of the open dialog in turn; none left means the dialog is cancelled.
    std::deque<QString> DialogAnswers;
    int DialogsShown = 0;
    QString NameBox;
    int Label4 = -1;

    void SetLayoutChecks(std::int32_t n) override { Calls.push_back("Checks(" + std::to_string(n) + ")"); }
    bool WarnMeChecked() override { return NeverWarnChecked; }
    bool LoadlayoutChecked() override { return ExternalChecked; }
    void ClearReachedRank() override { Calls.emplace_back("ClearReachedRank"); }
    void ShowLayoutNotice(const QString& caption, const QString& text) override
    {
        EXPECT_EQ(caption, kLayoutNoticeCaption);
        EXPECT_EQ(text, kLayoutNoticeText);
        Calls.emplace_back("Notice");
    }
    void ShowStatusMessage(const QString& text) override { Calls.push_back("Status(" + text.toStdString() + ")"); }
    QString OpenLayoutDialog(const QString& filter) override
    {
        EXPECT_EQ(filter, QStringLiteral("LAY Layout files (*.lay)|*.lay"));
        ++DialogsShown;
        Calls.emplace_back("Dialog");
        if (DialogAnswers.empty()) return QString();
        const QString answer = DialogAnswers.front();
        DialogAnswers.pop_front();
        return answer;
    }

    void ShowEditorMenu() override { Calls.emplace_back("EditorMenu"); }
    void ShowEditorPanel() override { Calls.emplace_back("ShowPanel"); }
    void HideEditorPanel() override { Calls.emplace_back("HidePanel"); }
    void SetEditorName(const QString& name) override
    {
        NameBox = name;
        Calls.push_back("Name(" + name.toStdString() + ")");
    }
    QString EditorName() override { return NameBox; }
    void ShowTilesToPlace(std::int32_t count) override
    {
        Label4 = count;
        Calls.push_back("Label4(" + std::to_string(count) + ")");
    }
    void ShowLevelDown(int level) override { Calls.push_back("LevelDown(" + std::to_string(level) + ")"); }
    void ShowUnfinishedNotice(const QString& text) override
    {
        EXPECT_EQ(text, QStringLiteral("You haven't finished building the layout yet !"));
        Calls.emplace_back("Unfinished");
    }

    int Count(const std::string& call) const
    {
        int n = 0;
        for (const auto& c : Calls)
            n += c == call;
        return n;
    }
};

// The board's host as the window is: repaints and the pick map go to the painter. Deals are counted.
class PaintingBoardHost : public NullBoardHost {
public:
    Painter* Drawing = nullptr;
    int Deals = 0;
    void FullRedraw() override { Drawing->FullRedraw(); }
    void RedrawTile(std::uint8_t t) override { Drawing->RedrawTile(t); }
    void CopyBackgroundToBuffer() override { Drawing->CopyBackgroundToBuffer(); }
    std::uint8_t PickMapAt(std::int32_t bx, std::int32_t by) override { return Drawing->PickMapAt(bx, by); }
    void ShowTitleLine() override { ++Deals; }
    void EditorClick(TPoint point, std::int32_t column, std::int32_t row, TMouseButton button) override
    {
        Editor->EditorClick(point, column, row, button);
    }
    LayoutEditor* Editor = nullptr;
};

// The painter's host: the level buttons are the editor's.
class EditorDrawHost : public DrawHost {
public:
    LayoutEditor* Editor = nullptr;
    int GameEnds = 0;
    bool LevelDown(int level) override { return Editor->LevelDown(level); }
    void EndOfGame() override { ++GameEnds; }
};

class LayoutTest : public ::testing::Test {
protected:
    LayoutTest()
    {
        boardHost.Drawing = &painter;
        boardHost.Editor = &editor;
        drawHost.Editor = &editor;
        // Every pixel its own value, so a tile left on the screen or missing from it shows.
        QImage tileset(369, 567, QImage::Format_RGB32);
        std::uint32_t v = 1;
        for (int y = 0; y < tileset.height(); ++y)
            for (int x = 0; x < tileset.width(); ++x) {
                v = v * 1664525u + 1013904223u;
                tileset.setPixel(x, y, 0xFF000000u | (v >> 8));
            }
        painter.PaiBuffer.Assign(tileset);
        painter.ImageFond.Image().fill(0xFF3C5A78u);
        painter.ChangeTexture();
    }

    QString Path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }

    static void WriteBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray ReadBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // A grid with anchors at the given cells.
    static TLayoutGrid GridOf(const std::vector<TCellPos>& cells)
    {
        TLayoutGrid g{};
        for (const TCellPos& c : cells)
            g[static_cast<std::size_t>(LayoutIndex(c.X, c.Y, c.Z))] = 1;
        return g;
    }

    // The board's anchors as a grid.
    TLayoutGrid BoardGrid() const
    {
        TLayoutGrid g{};
        for (int z = 1; z <= kLevels; ++z)
            for (int y = 1; y <= kRows; ++y)
                for (int x = 1; x <= kColumns; ++x)
                    if (game.Board.At(x, y, z) != 0) g[static_cast<std::size_t>(LayoutIndex(x, y, z))] = 1;
        return g;
    }

    // Every tile on the board sits where TilePos says, every other tile has no position.
    void ExpectTablesInStep() const
    {
        int onBoard = 0;
        for (int n = 1; n <= kTileCount; ++n) {
            const TCellPos p = game.TilePos[static_cast<std::size_t>(n)];
            if (p.IsSet()) {
                EXPECT_EQ(game.Board.At(p), n) << "tile " << n;
                ++onBoard;
            }
        }
        int cells = 0;
        for (int z = 1; z <= kLevels; ++z)
            for (int y = 1; y <= kRows; ++y)
                for (int x = 1; x <= kColumns; ++x)
                    cells += game.Board.At(x, y, z) != 0;
        EXPECT_EQ(onBoard, cells);
        EXPECT_EQ(BoardGrid(), game.CustomLayout);
    }

    // The visible board shows what a whole repaint would: the last partial repaint covered the change.
    void ExpectScreenUpToDate()
    {
        const QImage shown = painter.Game.Image().copy();
        painter.FullRedraw();
        EXPECT_TRUE(shown == painter.Game.Image());
    }

    // A board point whose block in the map holds v.
    template <typename Map, typename Value>
    static bool PointWhere(const Map& map, const Value& v, TPoint& point)
    {
        for (int i = 0; i < kPickColumns; ++i)
            for (int j = 0; j < kPickRows; ++j)
                if (map[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] == v) {
                    point = TPoint{3 * i + 1, 3 * j + 1};
                    return true;
                }
        return false;
    }
    // A point whose edit-map entry is the cell, as ButtonDown would hand it on.
    bool PointForCell(const TCellPos& cell, TPoint& point) const { return PointWhere(painter.EditMap, cell, point); }
    // A point where tile n is drawn topmost.
    bool PointForTile(int n, TPoint& point) const { return PointWhere(painter.PickMap, n, point); }

    // A click released at the point, through the board as the window hands it on.
    void Click(TPoint p, TMouseButton button) { game.ChoisitPai(p, p.X / 20, p.Y / 25, button); }
    void LeftClickCell(const TCellPos& cell)
    {
        TPoint p;
        ASSERT_TRUE(PointForCell(cell, p)) << cell.X << "," << cell.Y << "," << cell.Z;
        Click(p, TMouseButton::Left);
    }
    void RightClickTile(int n)
    {
        TPoint p;
        ASSERT_TRUE(PointForTile(n, p)) << n;
        Click(p, TMouseButton::Right);
    }

    QTemporaryDir dir;
    PaintingBoardHost boardHost;
    GameState game{boardHost};
    EditorDrawHost drawHost;
    Painter painter{game, drawHost};
    FakeLayoutWindow window;
    LayoutChoice choice{game, window};
    LayoutFiles files{game, choice, window};
    LayoutEditor editor{game, painter, files, window};
};

#include "records/LayoutEditor.h"

#include "board/GameState.h"
#include "board/Layouts.h"
#include "draw/Painter.h"
#include "records/LayoutFile.h"

namespace {

// Outside the columns and rows a click may edit, or left of or above the board picture.
bool OffBoard(TPoint point, std::int32_t column, std::int32_t row)
{
    return column > kColumns || row > kRows || point.X < 0 || point.Y < 0;
}

}  // namespace

LayoutEditor::LayoutEditor(GameState& state, Painter& boardPainter, LayoutFiles& layoutFiles, EditorHost& editorHost)
    : game(state), painter(boardPainter), files(layoutFiles), host(editorHost)
{
}

void LayoutEditor::Editlayout1Click()
{
    if (game.EditorMode) return;
    if (const TLayoutGrid* builtIn = BuiltInLayout(game.BoardNumber)) game.CustomLayout = *builtIn;
    // An empty grid would deal no tile, which the painter takes for a finished
    // game; start such an edit from the Traditional layout instead.
    if (AnchorCount(game.CustomLayout) == 0) game.CustomLayout = TraditionalLayout;
    // More anchors than tiles could never be dealt or finished.
    KeepDealableAnchors(game.CustomLayout);

    game.BoardNumber = bnExternal;
    host.SetLayoutChecks(bnExternal);
    game.EditorMode = true;
    game.TwoPlayerMode = false;
    game.RiversMode = false;
    host.ShowEditorMenu();
    host.SetEditorName(files.LayoutName);
    CountTilesToPlace();
    host.ShowEditorPanel();
    game.BeginGame();
}

void LayoutEditor::EditorClick(TPoint point, std::int32_t column, std::int32_t row, TMouseButton button)
{
    if (!game.EditorMode || OffBoard(point, column, row)) return;
    if (button == TMouseButton::Left && TilesToPlace > 0)
        PlaceTile(point);
    else if (button == TMouseButton::Right && TilesToPlace < kTileCount)
        RemoveTile(point);
}

void LayoutEditor::PlaceTile(TPoint point)
{
    const int bx = point.X / 3;
    const int by = point.Y / 3;
    if (bx >= kPickColumns || by >= kPickRows) return;
    EditPos = painter.EditMap[static_cast<std::size_t>(bx)][static_cast<std::size_t>(by)];
    const TCellPos p = EditPos;
    if (!InGrid(p.X, p.Y, p.Z)) return;
    // No anchor within one cell on the edited level, diagonals included.
    for (int x = p.X - 1; x <= p.X + 1; ++x)
        for (int y = p.Y - 1; y <= p.Y + 1; ++y)
            if (game.Board.At(x, y, p.Z) != 0) return;
    int n = 1;
    while (n <= kTileCount && game.TilePos[static_cast<std::size_t>(n)].IsSet())
        ++n;
    if (n > kTileCount) return;

    game.TilePos[static_cast<std::size_t>(n)] = p;
    game.Board.Set(p, static_cast<std::uint8_t>(n));
    game.CustomLayout[static_cast<std::size_t>(LayoutIndex(p.X, p.Y, p.Z))] = 1;
    painter.RedrawTile(n);
    --TilesToPlace;
    host.ShowTilesToPlace(TilesToPlace);
}

void LayoutEditor::RemoveTile(TPoint point)
{
    const std::uint8_t n = painter.PickMapAt(point.X / 3, point.Y / 3);
    if (n == 0 || !game.OnBoard(n)) return;
    const TCellPos p = game.TilePos[n];
    game.CustomLayout[static_cast<std::size_t>(LayoutIndex(p.X, p.Y, p.Z))] = 0;
    game.Board.Set(p, 0);
    // Repainted while its position is still known, so its rectangle is drawn without it.
    painter.RedrawTile(n);
    game.TilePos[n] = TCellPos{};
    ++TilesToPlace;
    host.ShowTilesToPlace(TilesToPlace);
}

void LayoutEditor::Level1Click(int level)
{
    if (level < 1 || level > kLevels) return;
    EditLevel = level;
    host.ShowLevelDown(level);
    painter.FullRedraw();
}

void LayoutEditor::CountTilesToPlace()
{
    TilesToPlace = kTileCount - AnchorCount(game.CustomLayout);
    host.ShowTilesToPlace(TilesToPlace);
}

void LayoutEditor::SaveandexitClick(TEditorExit item)
{
    if (!game.EditorMode) return;
    CountTilesToPlace();
    if (TilesToPlace != 0) {
        host.ShowUnfinishedNotice(kUnfinishedLayoutText);
        return;
    }
    if (item == TEditorExit::SaveAs) files.LastLoadedLayout.clear();
    if (item != TEditorExit::DontSave) {
        files.LayoutName = host.EditorName();
        files.SaveLayout();
    }
    host.HideEditorPanel();
    game.EditorMode = false;
    game.BeginGame();
}

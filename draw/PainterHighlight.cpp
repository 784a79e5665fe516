// The hover highlight: a red outline straight on the visible board, with the
// patch under it kept in SmallBuf, or the tile drawn again with the colour
// overlay (ColoredTile).
#include "draw/Painter.h"

namespace {

constexpr TRect kPatch{0, 0, kTileWidth, kTileHeight};

}  // namespace

TRect Painter::HoverRectOf(const TCellPos& p) const
{
    const int left = 20 * p.X + 6 * p.Z - 46 + 36 * LargeWindow;
    const int top = 25 * p.Y - 6 * p.Z - 59 + 25 * LargeWindow;
    return TRect{left, top, left + kTileWidth, top + kTileHeight};
}

void Painter::PutBackHoverPatch()
{
    // While the board is covered the outline went with it; the patch would
    // only put a piece of the hidden board back on show.
    if (!gs.InPlay()) return;
    const TRect hover{HoverRect.Left, HoverRect.Top, HoverRect.Left + kTileWidth, HoverRect.Top + kTileHeight};
    Game.canvas().CopyMode = TCopyMode::cmSrcCopy;
    Game.canvas().CopyRect(hover, SmallBuf.canvas(), kPatch);
    host.GameChanged(hover);
}

void Painter::DrawHoverOutline(const TRect& hover)
{
    Canvas& game = Game.canvas();
    const int a = hover.Left;
    const int b = hover.Top;
    game.MoveTo(a + 1, b + 1);
    game.LineTo(a + 37, b + 1);
    game.LineTo(a + 37, b + 49);
    game.LineTo(a + 1, b + 49);
    game.LineTo(a + 1, b + 1);
    host.GameChanged(hover);
}

void Painter::UncolorTile()
{
    const std::uint8_t c = ColoredTile;
    ColoredTile = 0;
    if (c != 0) RedrawTile(c);
}

void Painter::TakeHoverMarkOff()
{
    // Any mode but None and Rectangle counts as Colour here.
    if (HighlightMode == hmRectangle) {
        if (RectShown) PutBackHoverPatch();
    } else {
        UncolorTile();
    }
}

void Painter::FormMouseMove(std::int32_t gx, std::int32_t gy)
{
    if (HighlightMode == hmNone || gs.TwoPlayerMode || gs.EditorMode) return;
    if (!gs.InPlay()) return;
    const std::int32_t px = gx - 36 * LargeWindow;
    const std::int32_t py = gy - 25 * LargeWindow;
    PrevHoverTile = HoverTile;

    // C++ division truncates toward zero, as the gate and the pick-map index expect.
    const std::int32_t column = px / 20;
    const std::int32_t row = py / 25;
    if (column < 1 || column > 33 || row < 0 || row > 19) return;
    const std::uint8_t t = PickMapAt(px / 3, py / 3);

    if (t != 0) {
        HoverTile = t;
        if (t == PrevHoverTile) return;
        if (PrevHoverTile != 0) TakeHoverMarkOff();
        RectShown = true;
        if (HighlightMode == hmRectangle) {
            HoverRect = HoverRectOf(gs.TilePos[t]);
            SmallBuf.canvas().CopyMode = TCopyMode::cmSrcCopy;
            SmallBuf.canvas().CopyRect(kPatch, Game.canvas(), HoverRect);
            DrawHoverOutline(HoverRect);
        } else {
            ColoredTile = t;
            RedrawTile(t);
        }
        return;
    }

    TakeHoverMarkOff();
    RectShown = false;
    HoverTile = 0;
    PrevHoverTile = 0;
}

void Painter::ChooseHighlight(std::int32_t mode)
{
    const bool leavesOutline = HighlightMode == hmRectangle && RectShown;
    const bool leavesColour = HighlightMode == hmColor;
    switch (mode) {
    case hmNone:
        if (leavesOutline) PutBackHoverPatch();
        if (leavesColour) UncolorTile();
        RectShown = false;
        break;
    case hmRectangle:
        if (leavesColour) {
            UncolorTile();
            RectShown = false;
        }
        break;
    case hmColor:
        if (leavesOutline) PutBackHoverPatch();
        RectShown = false;
        break;
    default: return;  // the menu offers no other mode
    }
    HighlightMode = mode;
}

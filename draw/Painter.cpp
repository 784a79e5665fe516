/*
 * Builds the board off screen and then shows it: Redraw puts background, tiles and cursors into
 * Buffer, copies all of it or the dirty part to Game and tells the host which area changed. ShowIt
 * draws a tile and marks its place in PickMap in one go, so hit testing follows the drawing order.
 * DirtyRect steers each pass: RedrawTile narrows it for one tile and then sets it back to
 * FullRect. Tiles are drawn from both Pai and PaiBuffer, so ChangeTexture has to run between
 * loading a tileset and the next redraw.
 */
#include "draw/Painter.h"

#include <cstring>

namespace {

constexpr TRect kWholeBoard{0, 0, kBoardWidth, kBoardHeight};

// Guards the use of a board value as an index into TilePos or FaceOf; 0 counts as no tile.
constexpr bool IsTile(int v) { return v >= 1 && v <= kTileCount; }

constexpr TRect Moved(const TRect& r, int dx, int dy)
{
    return TRect{r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy};
}

constexpr TRect At(int x, int y, int w, int h) { return TRect{x, y, x + w, y + h}; }

}  // namespace

std::vector<QPoint> BackgroundTiles(int w, int h)
{
    std::vector<QPoint> corners;
    // A step of 0 would keep the loops below from ending.
    if (w <= 0 || h <= 0) return corners;
    // One copy covers the board, and the excess falls outside. A picture large enough in one
    // direction only is still tiled: 704 x 234 gives x = 0, 704 and y = 0, 234, 468, six corners
    // of which two are visible.
    if (w >= kBoardWidth && h >= kBoardHeight) {
        corners.emplace_back(0, 0);
        return corners;
    }
    // Both tests include equality, so a copy that starts on the right or
    // bottom edge is still made (it lands wholly outside).
    for (int y = 0; y <= kBoardHeight; y += h)
        for (int x = 0; x <= kBoardWidth; x += w)
            corners.emplace_back(x, y);
    return corners;
}

Painter::Painter(GameState& state, DrawHost& drawHost) : gs(state), host(drawHost)
{
    // Changes the global FaceXY in place, so only one Painter may be constructed per process.
    RescaleFaceXY();
    // DrawHoverOutline sets no pen of its own and relies on this one.
    Game.canvas().Pen.Color = clRed;
    Game.canvas().Pen.Width = 3;
}

// ---------------------------------------------------------------- tile images

void Painter::ChangeTexture()
{
    Canvas& pai = Pai.canvas();
    const Canvas& src = PaiBuffer.canvas();
    for (int f = 1; f <= kFaceCount; ++f) {
        const int x = FaceXY[f].X;
        const int y = FaceXY[f].Y;
        // FaceXY holds Pai positions by now, so dividing by the tile size gives the glyph's grid
        // cell: (92, 56) is column 2, row 1, with its glyph at (83, 52) and its mask at (83, 364)
        // in the tileset.
        const int c = x / kTileWidth;
        const int r = y / kTileHeight;
        // The face leaves out the left 6 and bottom 6 pixels of the image, which keep the blank
        // tile's edges.
        const TRect face = At(x + 6, y, 40, 50);
        pai.CopyMode = TCopyMode::cmSrcCopy;
        pai.CopyRect(At(x, y, kTileWidth, kTileHeight), src, kBlankTile);
        // AND with the mask clears the glyph's pixels, then OR fills them in; the blank tile has
        // to be there first.
        pai.CopyMode = TCopyMode::cmSrcAnd;
        pai.CopyRect(face, src, GlyphMaskRect(c, r));
        pai.CopyMode = TCopyMode::cmSrcPaint;
        pai.CopyRect(face, src, GlyphRect(c, r));
    }
}

// ---------------------------------------------------------------- painting

void Painter::FullRedraw()
{
    DirtyRect = FullRect;
    Redraw();
}

void Painter::RedrawTile(std::int32_t n)
{
    if (IsTile(n)) {
        DirtyRect = TileDirtyRect(gs.TilePos[static_cast<std::size_t>(n)], LargeWindow);
        Redraw();
    }
    // Redraw leaves a partial DirtyRect shifted to Buffer pixels, so it can't be used again; the
    // reset makes the next plain Redraw a full one.
    DirtyRect = FullRect;
}

void Painter::CoverGame()
{
    Game.canvas().Draw(0, 0, ImageFond);
    host.GameChanged(kWholeBoard);
}

void Painter::Redraw()
{
    if (host.RepaintHallPanel()) host.ShowPanelHOF();
    // Set before the InPlay test, so that the pass which finds no tiles left can already report
    // the end of the game.
    if (gs.TilesLeft == 0) gs.BoardCleared = true;

    if (!gs.InPlay()) {
        CoverGame();
        if (gs.BoardCleared && !gs.EndHandled) host.EndOfGame();
        return;
    }

    Canvas& buf = Buffer.canvas();
    Canvas& game = Game.canvas();
    game.CopyMode = TCopyMode::cmSrcCopy;
    buf.CopyMode = TCopyMode::cmSrcCopy;
    buf.Draw(0, 0, ImageFond);
    // Cleared and refilled in partial passes too, which is why every tile goes through ShowIt,
    // even those outside the dirty area.
    for (auto& column : PickMap)
        column.fill(0);
    if (gs.EditorMode)
        for (auto& column : EditMap)
            column.fill(TCellPos{});

    int top = 4;
    if (gs.EditorMode) {
        // The highest button down wins; with none down the level shown last stays.
        top = editTop;
        for (int level = 1; level <= kLevels; ++level)
            if (host.LevelDown(level)) top = level - 1;
        editTop = top;
    }

    // Later tiles cover earlier ones: levels go upwards, columns right to left, rows downwards.
    // ShowIt's test for a neighbour already drawn depends on this order.
    for (int z = 0; z <= top; ++z)
        for (int x = kColumns - 1; x >= 0; --x)
            for (int y = 0; y < kRows; ++y) {
                const int t = gs.Board.At(x + 1, y + 1, z + 1);
                if (IsTile(t)) ShowIt(x, y, z, t);
                if (gs.EditorMode) FillEditBlock(x, y, z, top);
            }

    // Drawn after all tiles, so no tile hides a cursor; where both meet, player two's lies on top.
    if (gs.TwoPlayerMode) {
        for (int p = plOne; p <= plTwo; ++p) {
            const QPoint o = TileOrigin(gs.CursorX[p] - 1, gs.CursorY[p] - 1, gs.CursorZ[p] - 1, LargeWindow);
            buf.CopyMode = TCopyMode::cmSrcAnd;
            buf.Draw(o.x() + 9, o.y() + 10, HandMask);
            buf.CopyMode = TCopyMode::cmSrcPaint;
            buf.Draw(o.x() + 9, o.y() + 10, p == plOne ? Hand1 : Hand2);
        }
    }

    const bool outline = RectShown && HighlightMode == 1;
    // HoverRect is always a tile's size; taking its corner alone keeps a
    // never-set (all zero) rectangle harmless.
    const TRect hover = At(HoverRect.Left, HoverRect.Top, kTileWidth, kTileHeight);
    if (DirtyRect.Bottom == FullRect.Bottom) {
        game.Draw(0, 0, Buffer);
        host.GameChanged(kWholeBoard);
    } else {
        // The outline exists only on Game. It has to go before the patch is saved again below, or
        // SmallBuf would pick up red lines wherever the dirty area doesn't cover them.
        if (outline) {
            game.CopyRect(hover, SmallBuf.canvas(), At(0, 0, kTileWidth, kTileHeight));
            host.GameChanged(hover);
        }
        DirtyRect = Moved(DirtyRect, -kDirtyShiftX, -kDirtyShiftY);
        game.CopyRect(DirtyRect, buf, DirtyRect);
        host.GameChanged(DirtyRect);
    }

    if (outline) {
        SmallBuf.canvas().CopyMode = TCopyMode::cmSrcCopy;
        SmallBuf.canvas().CopyRect(At(0, 0, kTileWidth, kTileHeight), game, hover);
        DrawHoverOutline(hover);
    }
}

void Painter::Peindre()
{
    FullRedraw();
    if (host.ShowHallFameChecked()) {
        HofBox.canvas().CopyMode = TCopyMode::cmSrcCopy;
        HofBox.canvas().CopyRect(At(0, 0, kSidePanelWidth, kBoardHeight), SaveHof.canvas(),
                                 At(0, 0, kSidePanelWidth, kBoardHeight));
        host.HofBoxChanged(At(0, 0, kSidePanelWidth, kBoardHeight));
    }
}

void Painter::BlockOf(int x, int y, int z, int& i0, int& j0)
{
    // Same geometry as TileOrigin without the LargeWindow offset, which FormMouseMove takes off
    // the pointer, in units of 3 pixels. For x = 2, y = 2, z = 1 this gives 20 / 3 = 6 and 4 / 3 =
    // 1, so columns 6..20 and rows 2..19. A negative start moves the whole block to 0 instead of
    // trimming it.
    i0 = (20 * x + 6 * z - 26) / 3;
    j0 = (25 * y - 6 * z - 40) / 3;
    if (i0 < 0) i0 = 0;
    if (j0 < 0) j0 = 0;
}

void Painter::ShowIt(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t t)
{
    const QPoint o = TileOrigin(x, y, z, LargeWindow);
    const int x0 = o.x();
    const int y0 = o.y();
    const bool whole = DirtyRect.Bottom == FullRect.Bottom;
    // Adds the dirty shift (26, 19) to the image's edges: 72 is 26 + 46 and 75 is 19 + 56. Tiles
    // that merely touch the area's edge are skipped.
    const bool meets =
        x0 + 26 < DirtyRect.Right && x0 + 72 > DirtyRect.Left && y0 + 19 < DirtyRect.Bottom && y0 + 75 > DirtyRect.Top;

    if (t != 0 && (whole || meets)) {
        Canvas& buf = Buffer.canvas();
        const Canvas& pai = Pai.canvas();
        const Canvas& set = PaiBuffer.canvas();
        const TFacePoint fp = FaceXY[static_cast<std::size_t>(FaceOf(t))];
        const int fx = fp.X;
        const int fy = fp.Y;
        if (IsTile(gs.Board.At(x + 2, y + 3, z + 1))) {
            // The tile half a column right and a row down was drawn already:
            // keep the bottom strip off its face.
            buf.CopyMode = TCopyMode::cmSrcAnd;
            buf.CopyRect(At(x0, y0, 46, 50), set, kTileMaskUpper);
            buf.CopyMode = TCopyMode::cmSrcPaint;
            buf.CopyRect(At(x0, y0, 46, 50), pai, At(fx, fy, 46, 50));
            buf.CopyMode = TCopyMode::cmSrcCopy;
            // The neighbour's face starts at x0 + 26, so the strip is cut to 21 pixels and closed
            // with the 6 x 6 right corner, ending at x0 + 27 instead of x0 + 46.
            buf.CopyRect(At(x0, y0 + 50, 21, 6), pai, At(fx, fy + 50, 21, 6));
            buf.CopyMode = TCopyMode::cmSrcAnd;
            buf.CopyRect(At(x0 + 21, y0 + 50, 6, 6), set, kTileMaskCorner);
            buf.CopyMode = TCopyMode::cmSrcPaint;
            buf.CopyRect(At(x0 + 21, y0 + 50, 6, 6), pai, At(fx + 40, fy + 50, 6, 6));
        } else {
            buf.CopyMode = TCopyMode::cmSrcAnd;
            buf.CopyRect(At(x0, y0, kTileWidth, kTileHeight), set, kTileMask);
            buf.CopyMode = TCopyMode::cmSrcPaint;
            buf.CopyRect(At(x0, y0, kTileWidth, kTileHeight), pai, At(fx, fy, kTileWidth, kTileHeight));
        }
        if (t == gs.P1First || t == gs.P1Second || t == gs.P2First || t == gs.P2Second || t == gs.HintTile1 ||
            t == gs.HintTile2 || t == ColoredTile)
            DrawOverlay(o, t, fp);
    }

    int i0 = 0;
    int j0 = 0;
    BlockOf(x, y, z, i0, j0);
    // Outside the test above, because PickMap was emptied for the whole board. A column's rows lie
    // side by side as bytes, so one memset fills 18 of them.
    for (int i = i0; i < i0 + 15; ++i)
        std::memset(&PickMap[static_cast<std::size_t>(i)][static_cast<std::size_t>(j0 + 1)], t, 18);
}

void Painter::DrawOverlay(const QPoint& o, int t, const TFacePoint& fp)
{
    Canvas& buf = Buffer.canvas();
    const Canvas& set = PaiBuffer.canvas();
    const TRect face = At(o.x() + 6, o.y(), 40, 50);
    const int c = fp.X / kTileWidth;
    const int r = fp.Y / kTileHeight;
    // Player one's picks win over the other marks; player two's picks, hints and the coloured tile
    // share the second overlay.
    const bool first = t == gs.P1First || t == gs.P1Second;
    buf.CopyMode = TCopyMode::cmSrcCopy;
    // The overlay replaces the whole face, glyph included, so the glyph is put on again from the
    // tileset.
    buf.CopyRect(face, set, first ? kFirstOverlay : kSecondOverlay);
    buf.CopyMode = TCopyMode::cmSrcAnd;
    buf.CopyRect(face, set, GlyphMaskRect(c, r));
    buf.CopyMode = TCopyMode::cmSrcPaint;
    buf.CopyRect(face, set, GlyphRect(c, r));
}

void Painter::FillEditBlock(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t top)
{
    int i0 = 0;
    int j0 = 0;
    BlockOf(x, y, z, i0, j0);
    // The level is always the top one shown, even for blocks of lower levels, so a click edits
    // that level. Where blocks overlap, the last one filled stays.
    const TCellPos cell{x + 1, y + 1, top + 1};
    for (int i = i0; i < i0 + 15; ++i)
        for (int j = j0 + 1; j < j0 + 19; ++j)
            EditMap[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = cell;
}

// ---------------------------------------------------------------- backgrounds

void Painter::NouveauFond(const QString& fileName)
{
    // Loaded first, so a failure throws before ImageFond is touched.
    BackgroundBitmap.LoadFromFile(fileName);
    Canvas& fond = ImageFond.canvas();
    fond.CopyMode = TCopyMode::cmSrcCopy;
    for (const QPoint& p : BackgroundTiles(BackgroundBitmap.Width(), BackgroundBitmap.Height()))
        fond.Draw(p.x(), p.y(), BackgroundBitmap);
    // Redraw returns before it reaches Buffer while the board is covered, so Buffer gets the new
    // background here.
    CopyBackgroundToBuffer();
    FullRedraw();
}

void Painter::NoneBackground()
{
    Canvas& fond = ImageFond.canvas();
    fond.Brush.Style = TBrushStyle::bsSolid;
    fond.Brush.Color = clTeal;
    fond.Rectangle(0, 0, kBoardWidth, kBoardHeight);
    CopyBackgroundToBuffer();
    FullRedraw();
}

// ---------------------------------------------------------------- tilesets and themes

void Painter::LoadTileset(const QString& fileName) { PaiBuffer.LoadFromFile(fileName); }

void Painter::CopyThemeBackground()
{
    // A theme smaller than its layout leaves the old background where it has no pixels.
    ImageFond.canvas().CopyMode = TCopyMode::cmSrcCopy;
    ImageFond.canvas().CopyRect(kWholeBoard, PaiBuffer.canvas(), kThemeBoardRect);
    // Game isn't repainted here; the new background shows after the caller's next redraw.
    CopyBackgroundToBuffer();
}

// ---------------------------------------------------------------- for the board's host

void Painter::CopyBackgroundToBuffer()
{
    Buffer.canvas().CopyMode = TCopyMode::cmSrcCopy;
    Buffer.canvas().Draw(0, 0, ImageFond);
}

void Painter::CoverBoardWithBackground()
{
    Game.canvas().CopyMode = TCopyMode::cmSrcCopy;
    CoverGame();
}

std::uint8_t Painter::PickMapAt(std::int32_t bx, std::int32_t by) const
{
    // Negative blocks do arrive: with LargeWindow 1, gy = 15 gives py = -10, which passes
    // FormMouseMove's gate as row 0 but is block -3 here.
    if (bx < 0 || by < 0 || bx >= kPickColumns || by >= kPickRows) return 0;
    return PickMap[static_cast<std::size_t>(bx)][static_cast<std::size_t>(by)];
}

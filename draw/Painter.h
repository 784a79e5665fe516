#pragma once

// The board painter: tile images from the tileset, the off-screen board with
// its dirty rectangles, the pick and edit maps, and the pictures behind them
// (backgrounds, tilesets, themes). It reads and updates the one GameState and
// asks the DrawHost for what lies above it.

#include "board/GameState.h"
#include "board/Tiles.h"
#include "draw/DrawHost.h"
#include "draw/FaceXY.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"

#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

constexpr int kBoardWidth = 704;
constexpr int kBoardHeight = 468;
constexpr int kTileWidth = 46;
constexpr int kTileHeight = 56;
constexpr int kPickColumns = 255;
constexpr int kPickRows = 200;
constexpr int kSidePanelWidth = 92;

// Dirty coordinates are Buffer pixels plus this.
constexpr int kDirtyShiftX = 26;
constexpr int kDirtyShiftY = 19;

// DirtyRect counts as "the whole board" whenever its Bottom equals this one's.
constexpr TRect kFullRect{-1, -1, -1, -1};

// How the tile under the pointer is marked (settings key Highlight).
enum THighlightMode : std::int32_t { hmNone = 0, hmRectangle = 1, hmColor = 2 };

// Regions of a tileset picture.
constexpr TRect kBlankTile{0, 256, 46, 312};
constexpr TRect kFirstOverlay{52, 256, 92, 306};
constexpr TRect kSecondOverlay{98, 256, 138, 306};
constexpr TRect kTileMask{138, 256, 184, 312};
constexpr TRect kTileMaskUpper{138, 256, 184, 306};
constexpr TRect kTileMaskCorner{178, 306, 184, 312};

// Regions of a theme picture (its tileset lies above row 568).
constexpr TRect kThemeBoardRect{0, 568, 704, 1036};
constexpr TRect kThemePanelRect{612, 100, 704, 568};

// The glyph of grid cell (c, r) and its mask.
constexpr TRect GlyphRect(int c, int r) { return TRect{41 * c + 1, 51 * r + 1, 41 * c + 41, 51 * r + 51}; }
constexpr TRect GlyphMaskRect(int c, int r) { return TRect{41 * c + 1, 51 * r + 313, 41 * c + 41, 51 * r + 363}; }

// Top-left corner in Buffer of the image of the tile anchored at the 0-based
// column x, row y, level z.
constexpr QPoint TileOrigin(int x, int y, int z, int largeWindow)
{
    return QPoint(20 * x + 6 * z - 26 + 36 * largeWindow, 25 * y - 6 * z - 40 + 25 * largeWindow);
}

// The image rectangle of the tile at the 1-based p, in dirty coordinates.
constexpr TRect TileDirtyRect(const TCellPos& p, int largeWindow)
{
    const int left = 20 * p.X + 6 * p.Z - 26 + 36 * largeWindow;
    const int top = 25 * p.Y - 6 * p.Z - 40 + 25 * largeWindow;
    return TRect{left, top, left + kTileWidth, top + kTileHeight};
}

// Top-left corners at which a background picture of w x h is drawn into the
// 704 x 468 background. w and h must be positive.
std::vector<QPoint> BackgroundTiles(int w, int h);

class Painter {
public:
    Painter(GameState& state, DrawHost& host);
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    // ---------------------------------------------------------------- pictures
    Bitmap Buffer{kBoardWidth, kBoardHeight};
    Bitmap ImageFond{kBoardWidth, kBoardHeight};
    Bitmap Pai{9 * kTileWidth, 5 * kTileHeight};
    // The loaded tileset or theme picture; empty until the first load.
    Bitmap PaiBuffer;
    Bitmap SmallBuf{kTileWidth, kTileHeight};
    Bitmap SaveHof{kSidePanelWidth, kBoardHeight};
    // Where a background file is loaded before it is fitted into ImageFond.
    Bitmap BackgroundBitmap;
    // The keyboard cursors and their common AND mask; transparent until the
    // window gives them their pictures.
    Bitmap Hand1{32, 32, clBlack};
    Bitmap Hand2{32, 32, clBlack};
    Bitmap HandMask{32, 32, clWhite};
    // The visible board and side panel; the window shows these images.
    Bitmap Game{kBoardWidth, kBoardHeight};
    Bitmap HofBox{kSidePanelWidth, kBoardHeight};

    // ---------------------------------------------------------------- maps
    // [i][j]: the tile drawn topmost over board pixels (3i..3i+2, 3j..3j+2).
    std::array<std::array<std::uint8_t, kPickRows>, kPickColumns> PickMap{};
    // [i][j]: in the editor, the cell a click there edits.
    std::array<std::array<TCellPos, kPickRows>, kPickColumns> EditMap{};

    // ---------------------------------------------------------------- geometry and dirty area
    // 1 puts the board 36 pixels right and 25 down in Game; 0 on a small screen.
    std::uint8_t LargeWindow = 1;
    TRect DirtyRect = kFullRect;
    TRect FullRect = kFullRect;

    // ---------------------------------------------------------------- hover highlight
    std::int32_t HighlightMode = 1;
    std::int32_t HoverTile = 0;
    std::int32_t PrevHoverTile = 0;
    std::uint8_t ColoredTile = 0;
    TRect HoverRect{};
    bool RectShown = false;

    // The pointer is at (gx, gy) in Game's coordinates: moves the mark to the
    // tile under it, or takes it off over an empty place of the board.
    void FormMouseMove(std::int32_t gx, std::int32_t gy);
    // The Highlight menu's choice of mode: takes off the mark of the mode it
    // leaves, then sets HighlightMode. Check marks are the window's.
    void ChooseHighlight(std::int32_t mode);
    // HoverRect of the tile anchored at the 1-based p: its face's corner, a
    // tile's size.
    TRect HoverRectOf(const TCellPos& p) const;

    // ---------------------------------------------------------------- tile images
    // Composes the 42 tile images in Pai from PaiBuffer.
    void ChangeTexture();

    // ---------------------------------------------------------------- painting
    void FullRedraw();
    void RedrawTile(std::int32_t n);
    void Redraw();
    // The paint event: the whole board, then the side panel's picture when shown.
    void Peindre();
    // One tile into Buffer (0-based anchor x, y, z), and its pick-map block.
    void ShowIt(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t t);
    // The edit-map block of cell (x, y, z) points at (x + 1, y + 1, top + 1).
    void FillEditBlock(std::int32_t x, std::int32_t y, std::int32_t z, std::int32_t top);

    // ---------------------------------------------------------------- backgrounds
    // Loads a BMP file and makes it the background, tiled when smaller than
    // the board; then repaints. Throws EFileOpenError or EInvalidPictureError,
    // in which case nothing has changed.
    void NouveauFond(const QString& fileName);
    // The plain teal background with its black frame; then repaints.
    void NoneBackground();

    // ---------------------------------------------------------------- tilesets and themes
    // PaiBuffer loads a tileset or theme picture; on an error it keeps the
    // one it had and the error is thrown.
    void LoadTileset(const QString& fileName);
    // ImageFond from the theme's board region of PaiBuffer, then into Buffer.
    void CopyThemeBackground();

    // ---------------------------------------------------------------- for the board's host
    // ImageFond onto Buffer at (0, 0).
    void CopyBackgroundToBuffer();
    // ImageFond over Game at (0, 0).
    void CoverBoardWithBackground();
    // PickMap at block (bx, by); 0 outside the map.
    std::uint8_t PickMapAt(std::int32_t bx, std::int32_t by) const;
    void ClearColoredTile() { ColoredTile = 0; }

    // The level that the last editor repaint drew up to (0-based).
    std::int32_t EditorTopLevel() const { return editTop; }

private:
    // The block of cell (x, y, z) in the maps: i from i0, 15 wide; j from j0 + 1, 18 high.
    static void BlockOf(int x, int y, int z, int& i0, int& j0);
    void DrawOverlay(const QPoint& origin, int t, const TFacePoint& fp);
    void CoverGame();
    // The hover mark's pieces (PainterHighlight.cpp).
    void PutBackHoverPatch();
    void DrawHoverOutline(const TRect& hover);
    void UncolorTile();
    void TakeHoverMarkOff();

    GameState& gs;
    DrawHost& host;
    std::int32_t editTop = 4;
};

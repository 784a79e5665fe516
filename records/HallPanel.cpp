/*
 * Builds the panel in layers on SaveHof: the background first, then the heading, then a name and a
 * time for each rank. Both ways out of the paint, with texts and without, end in CopyToHofBox,
 * which brings the result to HofBox and tells the host. LoadHofPic fills the picture used while
 * the theme is off, so it has to run before such a paint for that picture to appear.
 */
#include "records/HallPanel.h"

#include "board/GameState.h"
#include "draw/DrawHost.h"
#include "platform/Bitmap.h"
#include "records/TimeText.h"

#include <QDir>
#include <QFileInfo>

namespace {

constexpr TRect kPanelRect{0, 0, kSidePanelWidth, kBoardHeight};

constexpr TColor kYellow = 0x00FFFF;  // $00BBGGRR
constexpr TColor kAqua = 0xFFFF00;

void SetFont(Canvas& c, const char* name, TColor color, bool bold, bool italic)
{
    c.Font.Name = QLatin1String(name);
    c.Font.Size = 10;
    c.Font.Color = color;
    c.Font.Bold = bold;
    c.Font.Italic = italic;
}

void CopyToHofBox(Painter& painter, DrawHost& host)
{
    Canvas& box = painter.HofBox.canvas();
    box.CopyMode = TCopyMode::cmSrcCopy;
    box.CopyRect(kPanelRect, painter.SaveHof.canvas(), kPanelRect);
    host.HofBoxChanged(kPanelRect);
}

}  // namespace

void LoadHofPic(Bitmap& hofPic, const QString& folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("hof.bmp"));
    if (QFileInfo::exists(file)) hofPic.LoadFromFile(file);
}

void ShowPanelHOF(Painter& painter, DrawHost& host, const GameState& game, const THallOfFame& hall,
                  const Bitmap& hofPic, const THallPanelView& view)
{
    if (!HallPanelAllowed(view.ScreenWidth) || !view.ShowHallFame) return;

    Canvas& c = painter.SaveHof.canvas();
    c.CopyMode = TCopyMode::cmSrcCopy;
    if (view.UseTheme)
        c.CopyRect(kPanelRect, painter.PaiBuffer.canvas(), kThemePanelRect);
    else
        c.Draw(0, 0, hofPic);  // an empty picture draws nothing

    // Leaves before hall is asked for an entry. The copy is still needed here, or HofBox would
    // keep the picture of the paint before.
    if (game.RiversMode || game.BoardNumber == bnExternal || game.EditorMode) {
        CopyToHofBox(painter, host);
        return;
    }

    // With a clear brush TextOut draws the letters alone, so the background shows between them.
    c.Brush.Style = TBrushStyle::bsClear;
    SetFont(c, "Arial", kYellow, true, false);
    c.TextOut(21, 50, QStringLiteral("HALL OF"));
    c.TextOut(31, 70, QStringLiteral("FAME"));
    for (int r = 1; r <= kHallRanks; ++r) {
        const THallEntry& entry = hall(r, game.BoardNumber);
        // Ranks start at 1, so a ReachedRank of 0 matches no row.
        const bool reached = r == view.ReachedRank;
        SetFont(c, "Courier New", clWhite, !reached, reached);
        // Rows are 30 pixels apart, with the time 12 below its name: rank 1 at 110 and 122, rank
        // 10 at 380 and 392.
        c.TextOut(15, 30 * r + 80, HallName(entry));
        SetFont(c, "Courier New", kAqua, true, false);
        c.TextOut(39, 30 * r + 92, TimeTextString(HallTime(entry)));
    }
    CopyToHofBox(painter, host);
}

#include "window/StatusBar.h"

#include <QAction>
#include <QEvent>
#include <QLayout>

#include <algorithm>

#include "board/GameState.h"
#include "records/TimeText.h"
#include "window/StatusPanel.h"

namespace {

constexpr std::string_view kTitleLine = "Welcome to Velmar 3.01";
constexpr std::string_view kNoMoreMoves = "SORRY, NO MORE MOVES !!";

// Writes a count of tiles or moves in decimal into a panel without building a string on the heap.
void WriteNumber(TStatusPanel& panel, unsigned n)
{
    char digits[12];
    char* first = digits + sizeof digits;
    unsigned rest = n;
    do {
        *--first = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    panel.Write(std::string_view(first, static_cast<std::size_t>(digits + sizeof digits - first)));
}

// Gives the panels the height of the bar's row and the last panel the width the others leave, each
// time the bar is resized; the bar's layout then places them as before. The form's minimum width
// of the last panel still holds.
class TPanelFit : public QObject {
public:
    explicit TPanelFit(const std::array<TStatusPanel*, 8>& panels)
        : panel(panels), lastMinimum(panels[7]->minimumWidth())
    {
        panel[7]->parentWidget()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) Fit(*static_cast<QWidget*>(watched));
        return false;
    }

private:
    void Fit(QWidget& bar)
    {
        const QRect row = bar.contentsRect().marginsRemoved(bar.layout()->contentsMargins());
        int left = row.left();
        for (std::size_t i = 0; i + 1 < panel.size(); ++i) {
            panel[i]->setFixedHeight(row.height());
            left += panel[i]->maximumWidth();
        }
        panel[7]->setFixedSize(std::max(lastMinimum, row.right() + 1 - left), row.height());
        bar.layout()->activate();
    }

    std::array<TStatusPanel*, 8> panel;
    int lastMinimum;
};

}  // namespace

TStatusBar::TStatusBar(GameState& game, const std::array<TStatusPanel*, 8>& panels, const QAction& movesItem,
                       const QAction& showTimeItem, StatusBarHost& statusHost)
    : state(game),
      panel(panels),
      host(statusHost),
      movesShown(movesItem.isChecked()),
      timeShown(showTimeItem.isChecked()),
      fit(std::make_unique<TPanelFit>(panels))
{
    QObject::connect(&movesItem, &QAction::toggled, fit.get(), [this](bool on) { movesShown = on; });
    QObject::connect(&showTimeItem, &QAction::toggled, fit.get(), [this](bool on) { timeShown = on; });
}

TStatusBar::~TStatusBar() = default;

// On the clock's path: kept with the rest of the tick (see TVelmar::TimerTick).
[[gnu::hot]] void TStatusBar::WriteScore()
{
    GameState& s = state;
    if (s.Stopped || s.EditorMode) {
        panel[1]->Write("--");
        panel[3]->Write("--");
        panel[7]->Write("");
        return;
    }
    s.RefreshFreeList();
    if (s.MovesLeft > 0) noticeHeld = false;
    // Left open: a two-player position no shuffle opens would bring the notice back on every tick.
    // It is shown once for such a position (until a move exists again or a new deal), and not during
    // a pause, when the shuffle could not act.
    if (s.TilesLeft > 0 && s.MovesLeft == 0 && s.TwoPlayerMode && !s.Paused && !noticeHeld) {
        // Held from the moment it shows: the shuffle ends by processing the waiting messages, and a
        // refresh among them must not bring the notice back before the shuffle has had its say.
        noticeHeld = true;
        if (!host.ShowNoMovesNotice()) return;
    }
    WriteNumber(*panel[1], s.TilesLeft);
    if (movesShown)
        WriteNumber(*panel[3], s.MovesLeft);
    else
        panel[3]->Write("--");
    if (s.Paused || !timeShown)
        panel[5]->Write("---");
    else
        panel[5]->Write(TimeText(s.PlaySeconds + s.Malus).View());
    if (s.TilesLeft == 0) {
        if (!s.EndHandled) host.FullRedraw();
    } else if (s.MovesLeft == 0 && !s.RiversMode) {
        const auto ms = static_cast<std::uint32_t>(host.TickCount()) % 1000u;
        panel[7]->Write(ms <= 500 ? kNoMoreMoves : std::string_view());
    }
}

void TStatusBar::ShowMessage(std::string_view text) { panel[7]->Write(text); }

void TStatusBar::ShowMessage(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    ShowMessage(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void TStatusBar::ShowTitleLine()
{
    noticeHeld = false;
    panel[7]->Write(kTitleLine);
}

void TStatusBar::HideMovesCount() { panel[3]->Write("--"); }

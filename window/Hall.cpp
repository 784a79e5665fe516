#include "window/Hall.h"

#include <QAction>

#include "board/GameState.h"
#include "records/GameEnd.h"
#include "records/HallPanel.h"
#include "records/THighScore.h"

THall::THall(GameState& state, Painter& drawing, DrawHost& painterHost, const THallItems& hallItems,
             const QString& currentPlayer, const Bitmap& hofPic, HallHost& hallHost)
    : State(state),
      Drawing(drawing),
      drawHost(painterHost),
      items(hallItems),
      CurrentPlayer(currentPlayer),
      HofPic(hofPic),
      host(hallHost)
{
}

void THall::EndOfGame()
{
    // First: the boxes below run nested loops, and their repaints must not start this again.
    State.EndHandled = true;
    State.StopGame();
    // The bar shows the final figures as for a running game, not the dashes of a stopped one.
    State.Stopped = false;
    host.WriteScore();
    State.Stopped = true;
    // A damaged rank-10 entry raises here: no entry, no box, the game stays over.
    const GameEndResult r = DecideGameEnd(State, items.EnableHall->isChecked(), CurrentPlayer, HallOfFame, ReachedRank);
    if (!r.StatusMessage.isEmpty()) host.ShowStatusMessage(r.StatusMessage);
    if (r.NewEntry) ShowPanelHOF();
    host.InfoBox(r.Caption, r.Text);
    if (r.NewEntry) ShowScores(TAsked::ByGame);
}

void THall::ShowScores(TAsked by)
{
    host.RunScores(HallOfFame, TScoresRequest{State.BoardNumber, ReachedRank, CurrentPlayer, by == TAsked::ByGame});
}

void THall::ShowPanelHOF()
{
    try {
        ::ShowPanelHOF(Drawing, drawHost, State, HallOfFame, HofPic,
                       {host.ScreenWidth(), items.ShowHallFame->isChecked(), items.UseTheme->isChecked(), ReachedRank});
    } catch (...) {
        // A damaged entry is reported once, not by every repaint after it (each tick's, at the
        // end of a game): the repaints stop repainting the panel.
        RepaintPanel = false;
        throw;
    }
}

void THall::ShowHallPanel()
{
    const THallPanelToggle t = HallPanelToggle(host.ScreenWidth(), items.ShowHallFame->isChecked(), host.WindowWidth());
    if (!t.Changed) return;
    items.ShowHallFame->setChecked(t.Checked);
    host.ShowSidePanel(t.Checked, t.WindowWidth);
    if (t.Checked) RepaintPanel = true;
}

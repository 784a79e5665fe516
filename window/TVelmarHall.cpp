// The hall of fame in the main window: the end of a game, the list window and the side panel.
#include <QApplication>
#include <QMessageBox>

#include "records/GameEnd.h"
#include "records/HallPanel.h"
#include "records/THighScore.h"
#include "ui_TVelmar.h"
#include "window/TVelmar.h"

void TVelmar::EndOfGame()
{
    // First: the boxes below run nested loops, and their repaints must not start this again.
    State.EndHandled = true;
    State.StopGame();
    // The bar shows the final figures as for a running game, not the dashes of a stopped one.
    State.Stopped = false;
    WriteScore();
    State.Stopped = true;
    // A damaged rank-10 entry raises here: no entry, no box, the game stays over.
    const GameEndResult r = DecideGameEnd(State, ui->EnableHall->isChecked(), Options->CurrentPlayer, HallOfFame, ReachedRank);
    if (!r.StatusMessage.isEmpty()) ShowStatusMessage(r.StatusMessage);
    if (r.NewEntry) ShowPanelHOF();
    InfoBox(r.Caption, r.Text);
    if (r.NewEntry) ShowScores(TAsked::ByGame);
}

void TVelmar::ShowScores(TAsked by)
{
    const TScoresRequest request{State.BoardNumber, ReachedRank, Options->CurrentPlayer, by == TAsked::ByGame};
    if (!ExecSeam) {
        ::ShowScores(HallOfFame, request);
        return;
    }
    // The same window, handed to the test in place of its modal run.
    const std::unique_ptr<THighScore> window = PrepareScores(HallOfFame, request);
    if (window) ExecModal(*window);
}

void TVelmar::ShowPanelHOF()
{
    try {
        ::ShowPanelHOF(Drawing, *this, State, HallOfFame, Looks->HofPic,
                       {ScreenWidth(), ui->ShowHallFame->isChecked(), ui->UseTheme->isChecked(), ReachedRank});
    } catch (...) {
        // A damaged entry is reported once, not by every repaint after it (each tick's, at the
        // end of a game): the repaints stop repainting the panel.
        repaintHallPanel = false;
        throw;
    }
}

void TVelmar::ShowHallPanel()
{
    const THallPanelToggle t = HallPanelToggle(ScreenWidth(), ui->ShowHallFame->isChecked(), OuterSizeNow().width());
    if (!t.Changed) return;
    ui->ShowHallFame->setChecked(t.Checked);
    if (t.Checked) {
        SetOuterSize(t.WindowWidth, OuterSizeNow().height());
        HofBox->setFixedWidth(kSidePanelWidth);
        HofBox->show();
        repaintHallPanel = true;
    } else {
        HofBox->hide();
        SetOuterSize(t.WindowWidth, OuterSizeNow().height());
    }
    // The change of size repaints the window, and with it the panel.
    PostPeindre();
}


// ------------------------------------------------------------------------------------------ boxes

int TVelmar::ExecModal(QDialog& dialog) { return ExecSeam ? ExecSeam(dialog) : dialog.exec(); }

void TVelmar::InfoBox(const QString& caption, const QString& text)
{
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, this);
    ExecModal(box);
}

void TVelmar::ShowError(const std::exception& error)
{
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), QString::fromLocal8Bit(error.what()),
                    QMessageBox::Ok, isVisible() ? this : nullptr);
    ExecModal(box);
}

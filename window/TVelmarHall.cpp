// The main window's side of the hall of fame (the list window, the side panel's room) and its boxes.
#include <QApplication>
#include <QMessageBox>

#include "records/HallPanel.h"
#include "records/THighScore.h"
#include "ui_TVelmar.h"
#include "window/TVelmar.h"

void TVelmar::EndOfGame() { Hall->EndOfGame(); }
void TVelmar::ShowPanelHOF() { Hall->ShowPanelHOF(); }

void TVelmar::RunScores(THallOfFame& hall, const TScoresRequest& request)
{
    if (!ExecSeam) {
        ::ShowScores(hall, request);
        return;
    }
    // The same window, handed to the test in place of its modal run.
    const std::unique_ptr<THighScore> window = PrepareScores(hall, request);
    if (window) ExecModal(*window);
}

int TVelmar::WindowWidth() { return OuterSizeNow().width(); }

void TVelmar::ShowSidePanel(bool shown, int windowWidth)
{
    if (shown) {
        SetOuterSize(windowWidth, OuterSizeNow().height());
        HofBox->setFixedWidth(kSidePanelWidth);
        HofBox->show();
    } else {
        HofBox->hide();
        SetOuterSize(windowWidth, OuterSizeNow().height());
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

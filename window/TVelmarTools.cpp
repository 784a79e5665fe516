// The main window's options, layout, editor, music, keyboard and small-window commands.
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLayout>
#include <QMessageBox>
#include <QToolButton>

#include "ui_TVelmar.h"
#include "window/StatusPanel.h"
#include "window/TVelmar.h"

void TVelmar::FormLoadTools()
{
    TMusicItems items;
    items.Pieces[0] = ui->FerralMus;
    items.Pieces[1] = ui->GokurakuMus;
    items.Pieces[2] = ui->VelmarMus;
    items.Pieces[3] = ui->GisorsMus;
    items.Playmusic1 = ui->Playmusic1;
    items.StartMusic = ui->StartMusic;
#ifdef VELMAR_FULL_EDITION
    items.Playsounds1 = ui->Playsounds1;
#endif
    Music = std::make_unique<TMusic>(
        items, [this](std::string_view text) { ShowMessage(text); }, [this](std::uint8_t t) { RedrawTile(t); });
    Music->AttachButtons(ui->Media);
    Music->FormLoad();
}

void TVelmar::BindOptionsAndTools()
{
    // Their commands come later; the items keep still.
    for (QAction* item : {ui->EnableHall, ui->WarnMe, ui->StartMusic, ui->Res800, ui->StartupGame,
#ifdef VELMAR_FULL_EDITION
                          ui->Playsounds1,
#endif
                          ui->Playmusic1, ui->Highlight1, ui->Highlight2, ui->Highlight3, ui->Qwerty, ui->Azerty,
                          ui->Changeplayername1, ui->CoolMouse, ui->ShowTime, ui->Moves, ui->Toolbar1,
                          ui->Loadlayout, ui->Editlayout1, ui->Theater1, ui->Traditional1, ui->BigHole1,
                          ui->Beatle1, ui->FerralMus, ui->GokurakuMus, ui->VelmarMus, ui->GisorsMus, ui->Contents1,
                          ui->About1, ui->Saveandexit, ui->Saveasandexit, ui->Cancel1})
        Bind(item, [] {});
}

// ------------------------------------------------------------------------------------------ BoardHost

void TVelmar::SonOK(std::uint8_t t)
{
    if (Music)
        Music->SonOK(t);
    else if (t > 0)
        RedrawTile(t);
}

void TVelmar::SonBip()
{
    if (Music) Music->SonBip();
}

void TVelmar::SonRemove()
{
    if (Music) Music->SonRemove();
}

void TVelmar::LoopMusic()
{
    if (Music) Music->LoopMusic();
}

bool TVelmar::AsyncKeyDown(std::uint8_t virtualKey) { return Keys.Query(virtualKey); }

void TVelmar::MoveCursors() { Keyboard.MoveCursors(); }

void TVelmar::EditorClick(TPoint point, std::int32_t column, std::int32_t row, TMouseButton button)
{
    Editor.EditorClick(point, column, row, button);
}

bool TVelmar::LevelDown(int level) { return Editor.LevelDown(level); }

// ------------------------------------------------------------------------------------------ EditorHost

void TVelmar::SetLayoutChecks(std::int32_t boardNumber)
{
    ui->Traditional1->setChecked(boardNumber == 1);
    ui->BigHole1->setChecked(boardNumber == 3);
    ui->Theater1->setChecked(boardNumber == 4);
    ui->Beatle1->setChecked(boardNumber == 5);
    ui->Loadlayout->setChecked(boardNumber == 6);
}

bool TVelmar::WarnMeChecked() { return NeverWarn; }

bool TVelmar::LoadlayoutChecked() { return ui->Loadlayout->isChecked(); }

void TVelmar::ClearReachedRank() { ReachedRank = 0; }

void TVelmar::ShowLayoutNotice(const QString& caption, const QString& text)
{
    QMessageBox::information(this, caption, text);
}

void TVelmar::ShowStatusMessage(const QString& text)
{
    const QByteArray latin1 = text.toLatin1();
    Panel[7]->Write(std::string_view(latin1.constData(), static_cast<std::size_t>(latin1.size())));
}

QString TVelmar::OpenLayoutDialog(const QString& filter)
{
    // "description|pattern": the description already names the pattern.
    const QString description = filter.section(QLatin1Char('|'), 0, 0);
    QFileDialog dialog(this, QString(), QString(), description);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return dialog.selectedFiles().constFirst();
}

namespace {

// Puts `to` in the window's menu bar place. QMainWindow would delete the bar it replaces; both bars
// live as long as the window, so the old one is taken out of the layout first and only hidden.
// A hidden bar's shortcuts do not act.
void SwapMenuBar(QMainWindow& window, QWidget* to)
{
    QWidget* from = window.layout()->menuBar();
    if (from == to) return;
    window.layout()->setMenuBar(nullptr);
    if (from) from->hide();
    window.setMenuWidget(to);
    to->show();
}

}  // namespace

void TVelmar::ShowEditorMenu()
{
    SwapMenuBar(*this, ui->EditorMenu);
    ui->Tools->hide();
}

void TVelmar::ShowEditorPanel() { ui->EditorPanel->show(); }

void TVelmar::HideEditorPanel()
{
    ui->EditorPanel->hide();
    ui->Tools->show();
    SwapMenuBar(*this, ui->MainMenu1);
}

void TVelmar::SetEditorName(const QString& name) { ui->Edit1->setText(name); }

QString TVelmar::EditorName() { return ui->Edit1->text(); }

void TVelmar::ShowTilesToPlace(std::int32_t count) { ui->Label4->setText(QString::number(count)); }

void TVelmar::ShowLevelDown(int level)
{
    QToolButton* const buttons[] = {ui->Level1, ui->Level2, ui->Level3, ui->Level4, ui->Level5};
    for (int k = 0; k < 5; ++k) buttons[k]->setChecked(k + 1 == level);
}

void TVelmar::ShowUnfinishedNotice(const QString& text)
{
    QMessageBox notice(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, this);
    notice.exec();
    ui->Edit1->setEnabled(false);
    ui->Edit1->setEnabled(true);
}

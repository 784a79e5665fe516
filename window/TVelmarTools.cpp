// The main window's options, layout, editor, music, keyboard and small-window commands.
#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QApplication>
#include <QLayout>
#include <QMessageBox>
#include <QToolButton>

#include "ui_TVelmar.h"
#include "window/KeyListener.h"
#include "window/TAbout.h"
#include "window/THelp.h"
#include "window/TPlayerName.h"
#include "window/TVelmar.h"

namespace {

void Toggle(QAction* item) { item->setChecked(!item->isChecked()); }

}  // namespace

void TVelmar::FormLoadTools()
{
    std::unique_ptr<TSoundEffects> effects = MakeSoundEffects();
    // An edition without sound effects has no item for them: its menu reads as if it never had one.
    if (!effects->Available()) {
        delete ui->Playsounds1;
        ui->Playsounds1 = nullptr;
    }
    TMusicItems items;
    items.Pieces[0] = ui->FerralMus;
    items.Pieces[1] = ui->GokurakuMus;
    items.Pieces[2] = ui->VelmarMus;
    items.Pieces[3] = ui->GisorsMus;
    items.Playmusic1 = ui->Playmusic1;
    items.StartMusic = ui->StartMusic;
    items.Playsounds1 = ui->Playsounds1;
    Music = std::make_unique<TMusic>(
        items, [this](std::string_view text) { ShowMessage(text); }, [this](std::uint8_t t) { RedrawTile(t); },
        std::move(effects));
    Music->ShowError = [this](const std::exception& error) { ShowError(error); };
    Music->AttachButtons(ui->Media);
    Music->FormLoad();
}

void TVelmar::BindOptionsAndTools()
{
    // ---- Options > Configuration
    Bind(ui->EnableHall, [this] { EnableHallClick(); });
    Bind(ui->WarnMe, [this] { WarnMeClick(); });
    Bind(ui->StartMusic, [this] { Music->StartMusicClick(); });
    Bind(ui->Res800, [this] { Res800Click(); });
    Bind(ui->StartupGame, [this] { StartupGameClick(); });
    if (ui->Playsounds1) Bind(ui->Playsounds1, [this] { Music->Playsounds1Click(); });
    Bind(ui->Playmusic1, [this] { Music->Playmusic1Click(); });
    // ---- Options
    Bind(ui->Highlight1, [this] { Highlight1Click(); });
    Bind(ui->Highlight2, [this] { Highlight2Click(); });
    Bind(ui->Highlight3, [this] { Highlight3Click(); });
    Bind(ui->Qwerty, [this] { QwertyClick(); });
    Bind(ui->Azerty, [this] { AzertyClick(); });
    Bind(ui->Changeplayername1, [this] { ConfigClick(); });
    Bind(ui->CoolMouse, [this] { CoolMouseClick(); });
    Bind(ui->ShowTime, [this] { ShowTimeClick(); });
    Bind(ui->Moves, [this] { NStatus(); });
    Bind(ui->Toolbar1, [this] { Toolbar1Click(); });
    // ---- Layout
    Bind(ui->Loadlayout, [this] { Files.LoadlayoutClick(); });
    Bind(ui->Editlayout1, [this] { Editor.Editlayout1Click(); });
    Bind(ui->Theater1, [this] { Choice.SelectTheater(); });
    Bind(ui->Traditional1, [this] { Choice.SelectTraditional(); });
    Bind(ui->BigHole1, [this] { Choice.SelectBlock(); });
    Bind(ui->Beatle1, [this] { Choice.SelectBeatle(); });
    // ---- Music
    Bind(ui->FerralMus, [this] { Music->FerralMusClick(); });
    Bind(ui->GokurakuMus, [this] { Music->GokurakuMusClick(); });
    Bind(ui->VelmarMus, [this] { Music->VelmarMusClick(); });
    Bind(ui->GisorsMus, [this] { Music->GisorsMusClick(); });
    // ---- Help
    Bind(ui->Contents1, [this] { HelpClick(); });
    Bind(ui->About1, [this] { About1Click(); });
    // ---- the editor's menu and bar
    Bind(ui->Saveandexit, [this] { Editor.SaveandexitClick(TEditorExit::Save); });
    Bind(ui->Saveasandexit, [this] { Editor.SaveandexitClick(TEditorExit::SaveAs); });
    Bind(ui->Cancel1, [this] { Editor.SaveandexitClick(TEditorExit::DontSave); });
    QToolButton* const levels[] = {ui->Level1, ui->Level2, ui->Level3, ui->Level4, ui->Level5};
    for (int k = 0; k < 5; ++k)
        BindButton(levels[k], [this, k] { Editor.Level1Click(k + 1); });
    // ---- toolbar
    BindButton(ui->PlayerPanel, [this] { ConfigClick(); });
    BindButton(ui->HelpButton, [this] { HelpClick(); });
    BindButton(ui->AboutButton, [this] { About1Click(); });

    // ---- the two-player keys, from whichever widget of the window has the keyboard
    new TKeyListener(*this, Keys);
}

// ------------------------------------------------------------------------------------------ option toggles

void TVelmar::EnableHallClick() { Toggle(ui->EnableHall); }

void TVelmar::WarnMeClick() { Toggle(ui->WarnMe); }

void TVelmar::Res800Click() { Toggle(ui->Res800); }

void TVelmar::StartupGameClick() { Toggle(ui->StartupGame); }

void TVelmar::CoolMouseClick()
{
    Toggle(ui->CoolMouse);
    ApplyCoolMouse();
}

void TVelmar::ShowTimeClick() { Toggle(ui->ShowTime); }

void TVelmar::NStatus()
{
    Toggle(ui->Moves);
    // The next status refresh of a running game shows the count again.
    StatusBar->HideMovesCount();
}

void TVelmar::Toolbar1Click()
{
    Toggle(ui->Toolbar1);
    const bool shown = ui->Toolbar1->isChecked();
    ShowMessage(shown ? "Toolbar shown." : "Toolbar hidden.");
    ui->Tools->setVisible(shown);
    ui->Media->setVisible(shown);
    // The bar is 35 high: the board keeps its size.
    SetOuterSize(OuterSizeNow().width(), shown ? 570 : 535);
    FullRedraw();
}

// ------------------------------------------------------------------------------------------ highlight, keys

void TVelmar::Highlight1Click() { HighlightItemClick(hmNone); }
void TVelmar::Highlight2Click() { HighlightItemClick(hmRectangle); }
void TVelmar::Highlight3Click() { HighlightItemClick(hmColor); }

void TVelmar::HighlightItemClick(std::int32_t mode)
{
    Drawing.ChooseHighlight(mode);
    Options->ShowHighlightMarks(mode);
}

void TVelmar::QwertyClick() { KeyboardTypeClick(klQwerty); }
void TVelmar::AzertyClick() { KeyboardTypeClick(klAzerty); }

void TVelmar::KeyboardTypeClick(std::int32_t layout)
{
    State.KeyMap = layout == klAzerty ? AzertyKeys : QwertyKeys;
    Options->ShowKeyboardMarks(layout);
    Options->KeyboardLayout = layout;
}

// ------------------------------------------------------------------------------------------ small windows

void TVelmar::HelpClick() { ShowHelp(ProgramFolder, Drawing.Pai); }

void TVelmar::About1Click() { ShowAboutBox(); }

void TVelmar::ConfigClick()
{
    ShowPlayerNameDialog(Options->CurrentPlayer, [this](const QString& name) {
        Options->CurrentPlayer = name;
        ui->PlayerPanel->setText(name);
    });
    // What the dialog covered is painted again now.
    repaint();
}

// ------------------------------------------------------------------------------------------ BoardHost

// The music is made with the form, before anything can play.
void TVelmar::SonOK(std::uint8_t t) { Music->SonOK(t); }
void TVelmar::SonBip() { Music->SonBip(); }
void TVelmar::SonRemove() { Music->SonRemove(); }
// LoopMusic, on the clock's path, is with the tick in TVelmar.cpp.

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

bool TVelmar::WarnMeChecked() { return Options->NeverWarn(); }

bool TVelmar::LoadlayoutChecked() { return ui->Loadlayout->isChecked(); }

void TVelmar::ClearReachedRank() { Hall->ReachedRank = 0; }

void TVelmar::ShowLayoutNotice(const QString& caption, const QString& text) { InfoBox(caption, text); }

void TVelmar::ShowStatusMessage(const QString& text) { StatusBar->ShowMessage(text); }

QString TVelmar::OpenLayoutDialog(const QString& filter) { return RunOpenDialog(filter); }

QString TVelmar::RunOpenDialog(const QString& filter)
{
    // One dialog for the whole run: it opens on the name it last held.
    if (!OpenDialog) {
        OpenDialog = new QFileDialog(this);
        OpenDialog->setObjectName(QStringLiteral("OpenDialog"));
        OpenDialog->setOption(QFileDialog::DontUseNativeDialog);
        OpenDialog->setAcceptMode(QFileDialog::AcceptOpen);
        // A typed name is accepted whether or not such a file exists.
        OpenDialog->setFileMode(QFileDialog::AnyFile);
    }
    const qsizetype bar = filter.indexOf(QLatin1Char('|'));
    OpenDialog->setNameFilter(bar < 0 ? filter : filter.left(bar));
    const int result = ExecModal(*OpenDialog);
    // Return in the name field accepts, and the name's completer list pops up again as the
    // dialog closes: left alone it would stay over the board.
    for (QCompleter* completer : OpenDialog->findChildren<QCompleter*>())
        if (completer->popup()->isVisible()) completer->popup()->hide();
    if (result != QDialog::Accepted) return QString();
    const QStringList chosen = OpenDialog->selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

void TVelmar::RepaintHallPanelToo() { Hall->RepaintPanel = true; }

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
    // The window is black; the editor's bar takes the game menu's face, as the other bars do.
    ui->EditorMenu->setPalette(ui->MainMenu1->palette());
    ui->EditorMenu->setAutoFillBackground(true);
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
    for (int k = 0; k < 5; ++k)
        buttons[k]->setChecked(k + 1 == level);
}

void TVelmar::ShowUnfinishedNotice(const QString& text)
{
    QMessageBox notice(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, this);
    ExecModal(notice);
    ui->Edit1->setEnabled(false);
    ui->Edit1->setEnabled(true);
}

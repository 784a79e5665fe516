// The main window's options, layout, editor, music, keyboard and small-window commands.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMessageBox>
#include <QToolButton>
#include <QWindow>

#include "ui_TVelmar.h"
#include "window/StatusPanel.h"
#include "window/TAbout.h"
#include "window/THelp.h"
#include "window/TPlayerName.h"
#include "window/TVelmar.h"

namespace {

// Hears the two-player keys for the main window. A press counts when a widget of the main window
// has the keyboard; a release counts wherever the keyboard is, since a key held over the board may
// come up over a menu, a box, the open dialog or a small window. Every key goes on to its widget.
// All keys are forgotten when the keyboard goes to a popup, which takes it without the window
// losing it, or to another window, or leaves the program: their releases may never be heard.
class TKeyListener : public QObject {
public:
    TKeyListener(QWidget& window, TKeyState& keys) : QObject(&window), window(window), keys(keys) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key reaches the filter once per object it is offered to; a second press or release of
        // the same key changes nothing.
        switch (event->type()) {
        case QEvent::KeyPress:
            if (const auto* widget = qobject_cast<QWidget*>(watched); widget && widget->window() == &window)
                keys.KeyEvent(*static_cast<QKeyEvent*>(event));
            break;
        case QEvent::KeyRelease: keys.KeyEvent(*static_cast<QKeyEvent*>(event)); break;
        case QEvent::Show:
            if (const auto* widget = qobject_cast<QWidget*>(watched); widget && widget->windowType() == Qt::Popup)
                keys.ReleaseAll();
            break;
        case QEvent::WindowDeactivate:
            if (watched == &window) keys.ReleaseAll();
            break;
        default: break;
        }
        return false;
    }

private:
    QWidget& window;
    TKeyState& keys;
};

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
        connect(levels[k], &QToolButton::clicked, this, [this, k] { Guarded([this, k] { Editor.Level1Click(k + 1); }); });
    // ---- toolbar
    const auto button = [this](QToolButton* b, auto handler) {
        connect(b, &QToolButton::clicked, this, [this, handler] { Guarded(handler); });
    };
    button(ui->PlayerPanel, [this] { ConfigClick(); });
    button(ui->HelpButton, [this] { HelpClick(); });
    button(ui->AboutButton, [this] { About1Click(); });

    // ---- the two-player keys, from whichever widget of the window has the keyboard
    qApp->installEventFilter(new TKeyListener(*this, Keys));
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive) Keys.ReleaseAll();
    });
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { Keys.ReleaseAll(); });
}

// ------------------------------------------------------------------------------------------ option toggles

void TVelmar::EnableHallClick() { Toggle(ui->EnableHall); }

void TVelmar::WarnMeClick()
{
    Toggle(ui->WarnMe);
    NeverWarn = ui->WarnMe->isChecked();
}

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
    Panel[3]->Write("--");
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
    ui->Highlight1->setChecked(mode == hmNone);
    ui->Highlight2->setChecked(mode == hmRectangle);
    ui->Highlight3->setChecked(mode == hmColor);
}

void TVelmar::QwertyClick() { KeyboardTypeClick(klQwerty); }
void TVelmar::AzertyClick() { KeyboardTypeClick(klAzerty); }

void TVelmar::KeyboardTypeClick(std::int32_t layout)
{
    State.KeyMap = layout == klAzerty ? AzertyKeys : QwertyKeys;
    ui->Azerty->setChecked(layout == klAzerty);
    ui->Qwerty->setChecked(layout == klQwerty);
    KeyboardLayout = layout;
}

// ------------------------------------------------------------------------------------------ small windows

void TVelmar::HelpClick() { ShowHelp(ProgramFolder, Drawing.Pai); }

void TVelmar::About1Click() { ShowAboutBox(); }

void TVelmar::ConfigClick()
{
    ShowPlayerNameDialog(CurrentPlayer, [this](const QString& name) {
        CurrentPlayer = name;
        ui->PlayerPanel->setText(name);
    });
    // What the dialog covered is painted again now.
    repaint();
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

void TVelmar::ShowLayoutNotice(const QString& caption, const QString& text) { InfoBox(caption, text); }

void TVelmar::ShowStatusMessage(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    Panel[7]->Write(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString TVelmar::OpenLayoutDialog(const QString& filter) { return RunOpenDialog(filter); }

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
    for (int k = 0; k < 5; ++k) buttons[k]->setChecked(k + 1 == level);
}

void TVelmar::ShowUnfinishedNotice(const QString& text)
{
    QMessageBox notice(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok, this);
    ExecModal(notice);
    ui->Edit1->setEnabled(false);
    ui->Edit1->setEnabled(true);
}

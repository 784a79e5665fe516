#include "window/TVelmar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QMoveEvent>
#include <QScopedValueRollback>
#include <QMessageBox>
#include <QShowEvent>
#include <QToolButton>

#include <ctime>

#include "platform/DisplayMode.h"
#include "platform/IniFile.h"
#include "ui_TVelmar.h"
#include "window/PaintBox.h"
#include "window/StatusPanel.h"

namespace {

QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

TVelmar::TVelmar(QWidget* parent)
    : QMainWindow(parent), State(*this), Drawing(State, *this), ui(std::make_unique<Ui::TVelmar>())
{
    // The form's pictures live in the window library, which a static link would otherwise drop.
    Q_INIT_RESOURCE(velmar);
    ui->setupUi(this);
    // Single border, no maximise box, not resizable.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    Game = ui->Game;
    HofBox = ui->HofBox;
    Game->SetPicture(&Drawing.Game.Image());
    HofBox->SetPicture(&Drawing.HofBox.Image());
    StatusBar =
        std::make_unique<TStatusBar>(State,
                                     std::array<TStatusPanel*, 8>{ui->Panel0, ui->Panel1, ui->Panel2, ui->Panel3,
                                                                  ui->Panel4, ui->Panel5, ui->Panel6, ui->Panel7},
                                     *ui->Moves, *ui->ShowTime, *this);
    ui->Media->raise();
    const TOptionItems optionItems{
        .Moves = ui->Moves,
        .WarnMe = ui->WarnMe,
        .Res800 = ui->Res800,
        .StartupGame = ui->StartupGame,
        .StartMusic = ui->StartMusic,
        .ShowHallFame = ui->ShowHallFame,
        .CoolMouse = ui->CoolMouse,
        .UseTheme = ui->UseTheme,
        .ShowTime = ui->ShowTime,
        .EnableHall = ui->EnableHall,
        .Highlight = {ui->Highlight1, ui->Highlight2, ui->Highlight3},
        .Keyboard = {ui->Qwerty, ui->Azerty},
        .Background = {ui->Kanji1, ui->Dragons1, ui->None1, ui->LoadBackground},
        .Tileset = {ui->Load1, ui->MahJongg1, ui->MahJongg2},
    };
    Options = std::make_unique<TOptions>(optionItems, State, Drawing, Files, Music);
    Looks = std::make_unique<TLooks>(Drawing, *Options, optionItems, ProgramFolder, *this);
    Hall = std::make_unique<THall>(
        State, Drawing, *this,
        THallItems{.EnableHall = ui->EnableHall, .ShowHallFame = ui->ShowHallFame, .UseTheme = ui->UseTheme},
        Options->CurrentPlayer, Looks->HofPic, *this);
    // The keyboard cursors are pictures of the form, read as every picture is.
    Drawing.Hand1.LoadFromFile(QStringLiteral(":/velmar/hand1.bmp"));
    Drawing.Hand2.LoadFromFile(QStringLiteral(":/velmar/hand2.bmp"));
    Drawing.HandMask.LoadFromFile(QStringLiteral(":/velmar/handmask.bmp"));
    // The music player, its first piece and the sound effects (full edition) load with the form.
    FormLoadTools();

    // ---- File, Play
    Bind(ui->New1, [this] { State.ResetGame(); });
    Bind(ui->New2playergame1, [this] { State.New2playergame1Click(); });
    Bind(ui->NewArcadeMahjonggGame1, [this] { State.NewArcadeMahjonggGame1Click(); });
    Bind(ui->Exit1, [this] { Exit1Click(); });
    Bind(ui->Undo1, [this] { State.Back(); });
    Bind(ui->GiveHint, [this] { State.Hint(); });
    Bind(ui->Shuffle1, [this] { State.Shuffle1Click(); });
    Bind(ui->Restart1, [this] { State.Restart(); });
    Bind(ui->Stoppe, [this] { State.Stop(); });
    Bind(ui->Pause1, [this] { State.PauseClick(); });
    // ---- looks and hall of fame
    Bind(ui->None1, [this] { Looks->None1Click(); });
    Bind(ui->Kanji1, [this] { Looks->Kanji1Click(); });
    Bind(ui->Dragons1, [this] { Looks->Dragons1Click(); });
    Bind(ui->LoadBackground, [this] { Looks->LoadBackgroundClick(); });
    Bind(ui->Load1, [this] { Looks->Load1Click(); });
    Bind(ui->MahJongg1, [this] { Looks->MahJongg1Click(); });
    Bind(ui->MahJongg2, [this] { Looks->MahJongg2Click(); });
    Bind(ui->LoadTheme, [this] { Looks->LoadThemeClick(); });
    Bind(ui->UseTheme, [this] { Looks->UseThemeClick(TAsked::ByPlayer); });
    Bind(ui->ShowHallFame, [this] { Hall->ShowHallPanel(); });
    Bind(ui->Halloffame1, [this] { Hall->ShowScores(TAsked::ByPlayer); });
    // ---- options, layouts, the editor, music, help and the small windows
    BindOptionsAndTools();

    // ---- toolbar
    BindButton(ui->ExplorerButton1, [this] { State.NewGame(); });
    BindButton(ui->ExplorerButton2, [this] { State.Back(); });
    BindButton(ui->ExplorerButton3, [this] { State.Hint(); });
    BindButton(ui->ShuffleButton, [this] { State.Shuffle1Click(); });
    BindButton(ui->PauseButton, [this] { State.PauseClick(); });
    BindButton(ui->ExitButton, [this] { Exit1Click(); });
    BindButton(ui->HallFameButton, [this] { Hall->ShowScores(TAsked::ByPlayer); });

    // The keyboard belongs to the window and its menus, and in the editor to the layout name box:
    // a button that took it would be walked to by the arrows and pressed by Space.
    for (QWidget* child : findChildren<QWidget*>())
        if (child->window() == this && child != ui->Edit1) child->setFocusPolicy(Qt::NoFocus);

    connect(Game, &TPaintBox::Released, this, [this](Qt::MouseButton b) { Guarded([this, b] { ButtonDown(b); }); });
    connect(Game, &TPaintBox::Moved, this, [this] { Guarded([this] { FormMouseMove(); }); });
    Game->setMouseTracking(true);

    Timer.start();

    // The form is loaded: its creation handler.
    Init();
}

TVelmar::~TVelmar() = default;

void TVelmar::MakeWindowBlack()
{
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    // The bars keep the usual face: a role set by hand is what a child keeps instead of the black.
    QPalette face = QApplication::palette();
    face.setColor(QPalette::Window, face.color(QPalette::Window));
    for (QWidget* bar : {static_cast<QWidget*>(ui->MainMenu1), static_cast<QWidget*>(ui->Tools),
                         static_cast<QWidget*>(ui->EditorPanel), static_cast<QWidget*>(ui->LigneStatus)}) {
        bar->setPalette(face);
        bar->setAutoFillBackground(true);
    }
}

// ------------------------------------------------------------------------------------------ handlers

void TVelmar::Exit1Click() { close(); }

void TVelmar::closeEvent(QCloseEvent* event)
{
    bool canClose = false;
    FormCloseQuery(canClose);
    if (canClose)
        event->accept();
    else
        event->ignore();
}

void TVelmar::ButtonDown(Qt::MouseButton button)
{
    if (!State.InPlay() || State.TwoPlayerMode) return;
    TMouseButton which;
    switch (button) {
    case Qt::LeftButton: which = TMouseButton::Left; break;
    case Qt::RightButton: which = TMouseButton::Right; break;
    case Qt::MiddleButton: which = TMouseButton::Middle; break;
    default: return;
    }
    // Where the pointer is now, not where the event says it was.
    const QPoint at = Game->mapFromGlobal(QCursor::pos());
    const TBoardClick click = BoardClickAt(at.x(), at.y(), Drawing.LargeWindow);
    if (which == TMouseButton::Right && !State.EditorMode) {
        State.ClearSelections();
        FullRedraw();
        return;
    }
    State.ChoisitPai(click.Point, click.Column, click.Row, which);
}

void TVelmar::FormMouseMove()
{
    const QPoint at = Game->mapFromGlobal(QCursor::pos());
    Drawing.FormMouseMove(at.x(), at.y());
}

// On the clock's path (see TimerTick), as the music's step is; their entries for the board's calls
// are made with them, here, beside the tick's others.
[[gnu::hot]] void TVelmar::WriteScore() { StatusBar->WriteScore(); }
[[gnu::hot]] void TVelmar::LoopMusic() { Music->LoopMusic(); }

bool TVelmar::ShowNoMovesNotice()
{
    Timer.stop();
    QMessageBox notice(QMessageBox::NoIcon, QApplication::applicationName(),
                       QStringLiteral("No more moves ! Press Return to shuffle automatically."), QMessageBox::Ok, this);
    ExecModal(notice);
    // The window may have been closed while the notice was up: its clock stays off.
    if (Closed) return false;
    Timer.start();
    ui->Shuffle1->trigger();
    return true;
}

// The tick's functions are marked hot, which lays them side by side in the program: a tick comes
// after 10 ms of sleep, its code no longer in the caches, and each page of code it touches costs.
[[gnu::hot]] void TVelmar::TimerTick()
{
    // Qt holds a timer's next tick back while its last one runs, but the two-player notice restarts
    // the timer, and a tick of the restarted one can come while the shuffle after the notice
    // processes the waiting messages. Such a tick keeps the music going, as the tick of a stopped
    // game does, and runs nothing of the game inside the tick that waits.
    if (TickRunning) {
        Guarded([this] { LoopMusic(); });
        return;
    }
    const QScopedValueRollback<bool> running(TickRunning, true);
    Guarded([this] { State.Temps(); });
}

void TVelmar::Peindre() { Drawing.Peindre(); }

void TVelmar::PostPeindre()
{
    if (PeindrePosted) return;
    PeindrePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            PeindrePosted = false;
            Guarded([this] { Peindre(); });
        },
        Qt::QueuedConnection);
}

void TVelmar::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    FitOuterSize();
    if (!event->spontaneous()) PostPeindre();
}

void TVelmar::moveEvent(QMoveEvent* event)
{
    QMainWindow::moveEvent(event);
    // A window manager's frame arrives with the move of the client into it.
    FitOuterSize();
}

void TVelmar::SetOuterSize(int width, int height)
{
    OuterSize = QSize(width, height);
    FitOuterSize();
}

void TVelmar::FitOuterSize()
{
    if (OuterSize.isEmpty()) return;
    const QSize client = OuterSize - (frameGeometry().size() - size());
    if (minimumSize() != client || maximumSize() != client) setFixedSize(client);
}

QSize TVelmar::OuterSizeNow() const { return OuterSize.isEmpty() ? frameGeometry().size() : OuterSize; }

void TVelmar::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && !isMinimized()) PostPeindre();
}

// ------------------------------------------------------------------------------------------ BoardHost

// On the clock's path (see TimerTick).
[[gnu::hot]] std::int32_t TVelmar::TickCount()
{
    // The monotonic clock, read as the event loop itself reads it just before the tick (the
    // steady clock of the C++ library is this one, one library call further).
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ms =
        static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1'000'000u;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(ms));
}

void TVelmar::FullRedraw() { Drawing.FullRedraw(); }
void TVelmar::RedrawTile(std::uint8_t t) { Drawing.RedrawTile(t); }
void TVelmar::CopyBackgroundToBuffer() { Drawing.CopyBackgroundToBuffer(); }
void TVelmar::CoverBoardWithBackground() { Drawing.CoverBoardWithBackground(); }
std::uint8_t TVelmar::PickMapAt(std::int32_t bx, std::int32_t by) { return Drawing.PickMapAt(bx, by); }
void TVelmar::ClearColoredTile() { Drawing.ClearColoredTile(); }
void TVelmar::RepaintWindow() { Peindre(); }

void TVelmar::ShowMessage(std::string_view text) { StatusBar->ShowMessage(text); }
void TVelmar::ShowTitleLine() { StatusBar->ShowTitleLine(); }

void TVelmar::SetPauseCaptions(std::string_view menuCaption, std::string_view buttonCaption)
{
    ui->Pause1->setText(Utf8(menuCaption));
    ui->PauseButton->setText(Utf8(buttonCaption));
}

void TVelmar::ClearRepaintHallPanel() { Hall->RepaintPanel = false; }
void TVelmar::ProcessMessages() { QCoreApplication::processEvents(); }

// ------------------------------------------------------------------------------------------ DrawHost

bool TVelmar::ShowHallFameChecked() { return ui->ShowHallFame->isChecked(); }

void TVelmar::GameChanged(const TRect& r) { Game->update(r.Left, r.Top, r.Width(), r.Height()); }

void TVelmar::HofBoxChanged(const TRect& r) { HofBox->update(r.Left, r.Top, r.Width(), r.Height()); }

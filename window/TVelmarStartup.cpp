// Start-up (the creation handler Init) and shut-down (the close query FormCloseQuery).
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QScreen>
#include <QToolButton>

#include <stdexcept>

#include "draw/FaceXY.h"
#include "platform/ConfigPath.h"
#include "platform/CursorFile.h"
#include "platform/DisplayMode.h"
#include "platform/FileExists.h"
#include "platform/IniFile.h"
#include "records/HallPanel.h"
#include "ui_TVelmar.h"
#include "window/KeyboardPlay.h"
#include "window/Settings.h"
#include "window/TSplash.h"
#include "window/TVelmar.h"

void TVelmar::Init()
{
    try {
        InitSteps();
    } catch (const std::exception& error) {
        // The steps after the failing one are not done; the window opens as far as it got.
        // Left open: the splash window still goes, or it would stay on screen for the whole run.
        ReleaseSplash();
        ShowError(error);
    }
}

void TVelmar::InitSteps()
{
    // 1
    MakeWindowBlack();
    // 2
    ProgramFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    if (!QDir::setCurrent(ProgramFolder))
        throw std::runtime_error(("The folder " + ProgramFolder + " cannot be made the current folder.").toStdString());
    // 3
    LoadHofPic(Looks->HofPic, ProgramFolder);
    // 4 (Game is 704 wide and SaveHof 92 x 468 from the form and the painter)
    HofBox->hide();
    // 5: Game answers moves, releases and paints from the form's loading on.
    // 6
    State.Stopped = true;
    // 7
    Drawing.FullRect = kFullRect;
    Drawing.DirtyRect = Drawing.FullRect;
    // 8
    SettingsFile = std::make_unique<TIniFile>(SettingsFilePath());
    const TSettings s = Options->Read(*SettingsFile, ProgramFolder);
    // 9
    LoadHallOfFame(Hall->HallOfFame, *SettingsFile);
    // 10
    if (!FileExists(Options->LastLoadedTileset)) Options->LastLoadedTileset.clear();
    if (!FileExists(Files.LastLoadedLayout)) Files.LastLoadedLayout.clear();
    if (!FileExists(Options->LastLoadedBackground)) Options->LastLoadedBackground.clear();
    // 11: another number fills no key, so no key acts until a keyboard type is chosen.
    if (Options->KeyboardLayout == klQwerty || Options->KeyboardLayout == klAzerty) {
        State.KeyMap = Options->KeyboardLayout == klQwerty ? QwertyKeys : AzertyKeys;
        Options->ShowKeyboardMarks(Options->KeyboardLayout);
    }
    // 12
    if (!Display) Display = std::make_unique<DisplayMode>();
    if (ui->Res800->isChecked()) DisplayChanged = SwitchTo800x600(*Display);
    // 13
    ui->PlayerPanel->setText(Options->CurrentPlayer);
    // 14
    Options->ShowHighlightMarks(Drawing.HighlightMode);
    // 15 ("Never warn me" is its mark, set with the others), 16
    Music->ApplySettings(s.PlayMusic, s.PlaySounds);
    // 17: without its picture, the default cursor: no error between reading the settings and
    // applying them, or the close would write back marks that start-up never set.
    TechnoCursor = LoadCursor(ProgramFolder + QStringLiteral("cursor-techno.png"),
                              ProgramFolder + QStringLiteral("cursor-techno.hotspot"), QCursor());
    ApplyCoolMouse();
    // 18: outer sizes; the screen's width as it is now, after a switch of step 12.
    move(0, 0);
    if (ScreenWidth() == 640) {
        ui->Tools->hide();
        ui->Media->hide();
        Drawing.LargeWindow = 0;
        SetOuterSize(640, 480);
    } else {
        Drawing.LargeWindow = 1;
        SetOuterSize(710, 570);
    }
    // 19: the painter draws the hover outline with its own red pen of 3 pixels.
    // 20
    RescaleFaceXY();
    // 21
    Hall->RepaintPanel = false;
    State.BoardCleared = false;
    State.EditorMode = false;
    State.TwoPlayerMode = false;
    State.EndHandled = false;
    Drawing.RectShown = false;
    State.Paused = false;
    State.PlaySeconds = 0;
    Hall->ReachedRank = 0;
    State.PausedMs = 0;
    Drawing.HoverTile = 0;
    Drawing.PrevHoverTile = 0;
    State.TilesLeft = 144;
    Files.LayoutName = QStringLiteral("External Layout");
    ShowTitleLine();
    // 22
    BackgroundBitmapCreated = true;
    if (Options->ShowHallOfFame) Hall->ShowHallPanel();
    SetLayoutChecks(State.BoardNumber);
    Options->ShowBackgroundMarks(s.Background);
    Options->ShowTilesetMarks(s.Tileset);
    // 23
    if (ui->Loadlayout->isChecked()) {
        ui->Loadlayout->setChecked(false);
        Files.LoadlayoutClick();
    }
    // 24
    if (ui->UseTheme->isChecked())
        Looks->UseThemeClick(TAsked::ByGame);
    else
        Looks->ActiveTilesetBackground();
    // 25
    ReleaseSplash();
    // 26
    State.TwoPlayerMode = false;
    Timer.start();
    // 27
    if (ui->StartupGame->isChecked()) State.BeginGame();
    // 28
    Music->StartUp();
}

void TVelmar::ApplyCoolMouse()
{
    if (ui->CoolMouse->isChecked() && !TechnoCursor.pixmap().isNull())
        setCursor(TechnoCursor);
    else
        unsetCursor();
}

int TVelmar::ScreenWidth()
{
    if (!Display) Display = std::make_unique<DisplayMode>();
    return Display->HorzRes();
}

// ------------------------------------------------------------------------------------------ the close

void TVelmar::FormCloseQuery(bool& CanClose)
{
    // Once shut down, a later close (the window shown again) only closes.
    if (Closed) {
        Timer.stop();
        CanClose = true;
        return;
    }
    Closed = true;
    // 1
    Music->ShutDown();
    // 2: no tick runs after this point.
    Timer.Disconnect();
    // 3
    if (BackgroundBitmapCreated) {
        Drawing.BackgroundBitmap.Assign(QImage());
        BackgroundBitmapCreated = false;
    }
    // 4 to 6, with nothing of the run lost when the file cannot be written: the player is told
    // and may try again (for instance after freeing the disk) or close without saving.
    if (SettingsFile) {
        for (;;) {
            try {
                WriteAllSettings();
                break;
            } catch (const std::exception& error) {
                QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                                QString::fromLocal8Bit(error.what()) +
                                    QStringLiteral("\n\nThe options and the hall of fame were not saved."),
                                QMessageBox::Retry | QMessageBox::Discard, this);
                box.setDefaultButton(QMessageBox::Retry);
                if (ExecModal(box) != QMessageBox::Retry) break;
            }
        }
        // 7
        SettingsFile.reset();
    }
    // 8
    if (Display) RestoreDisplayMode(*Display, DisplayChanged);
    DisplayChanged = false;
    // 9
    CanClose = true;
}

void TVelmar::CommitData()
{
    if (Closed || !SettingsFile) return;
    try {
        WriteAllSettings();
    } catch (const std::exception&) {
        // No box here: the session may not allow one; the close tries again and tells the player.
    }
}

void TVelmar::WriteAllSettings()
{
    State.BoardNumber = StoredBoardNumber(State.BoardNumber);
    const TSettings s = Options->Gather();
    // The options as this run leaves them; the hall of fame as the file holds it now (another
    // copy of the game may have closed since start-up) with this run's entries added.
    THallOfFame onDisk;
    LoadHallOfFame(onDisk, *SettingsFile);
    const THallOfFame hall = MergeHallOfFame(onDisk, Hall->HallOfFame.RunChanges);
    // One replace of the file: a close cut short leaves it old or new, never a mix.
    try {
        SettingsFile->WriteValues(SettingsValues(s) + HallValues(hall));
    } catch (const EIniFileException& error) {
        // In the file already: a Retry must not enter them twice.
        if (error.FileReplaced) Hall->HallOfFame.RunChanges.clear();
        throw;
    }
}

// The main window's options, layout, editor, music, keyboard and small-window commands.
#include <QAction>

#include "ui_TVelmar.h"
#include "window/TVelmar.h"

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

// The program entry ProgramMain: the splash window, the application title, the main window, the
// message loop.
#include <QApplication>
#include <QMessageBox>

#include <exception>
#include <memory>

#include "platform/sound/MediaPlayer.h"
#include "window/TSplash.h"
#include "window/TVelmar.h"

namespace {

int ProgramMain(int argc, char* argv[])
{
    // Read while the window is being built: the form's first piece needs it.
    TMediaPlayer::PreloadSoundFont();
    QApplication app(argc, argv);
    ShowSplash();
    // The title of plain message dialogs. Not the display name: Qt would append that to the caption.
    QApplication::setApplicationName(QStringLiteral("Velmar 3.01"));
    std::unique_ptr<TVelmar> velmar;
    try {
        velmar = std::make_unique<TVelmar>();
    } catch (const std::exception& error) {
        // The form could not load (no music piece, no sound device): the program cannot start.
        ReleaseSplash();
        QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromLocal8Bit(error.what()));
        return 1;
    }
    velmar->show();
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[]) { return ProgramMain(argc, argv); }

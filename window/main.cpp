// The program entry ProgramMain: the splash window, the application title, the main window, the
// message loop.
#include <QApplication>
#include <QMessageBox>
#include <QSessionManager>

#include <malloc.h>

#include <csignal>
#include <exception>
#include <memory>

#include "platform/SignalNotifier.h"
#include "platform/sound/MediaPlayer.h"
#include "window/CloseRequest.h"
#include "window/TSplash.h"
#include "window/TVelmar.h"

namespace {

// The signal that asked for the close, if one did.
int endingSignal = 0;

int ProgramMain(int argc, char* argv[])
{
    // One heap for every thread: the SoundFont's read-ahead and the audio thread would otherwise
    // each keep an arena of their own, whose freed pages stay resident (1.5 MiB at rest).
    mallopt(M_ARENA_MAX, 1);
    // Read while the window is being built: the form's first piece needs it.
    TMediaPlayer::PreloadSoundFont();
    TApplication app(argc, argv);
    // A signal or the session's log-out closes the game as File > Exit does, so nothing of the
    // run is lost and the display gets its mode back.
    TCloseRequest closeRequest;
    const TSignalNotifier signalNotifier([&closeRequest](int signal) {
        endingSignal = signal;
        closeRequest.Request();
    });
    app.CloseRequest = &closeRequest;
    // The title of plain message dialogs. Not the display name: Qt would append that to the caption.
    QApplication::setApplicationName(QStringLiteral("Velmar 3.01"));
    std::unique_ptr<TVelmar> velmar;
    try {
        ShowSplash();
        velmar = std::make_unique<TVelmar>();
    } catch (const std::exception& error) {
        // A form could not load (a damaged picture, no music piece, no sound device): the program
        // cannot start.
        ReleaseSplash();
        QMessageBox::critical(nullptr, QApplication::applicationName(), QString::fromLocal8Bit(error.what()));
        return 1;
    }
    // A log-out first asks for the data (written then, in case the session ends without its Die),
    // then ends the program through the event filter above. Whatever else ends the loop, the close
    // runs before the program ends; once it has run, a close only closes.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, velmar.get(),
                     [&velmar](QSessionManager&) { velmar->CommitData(); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, velmar.get(), [&velmar] { velmar->close(); });
    velmar->show();
    closeRequest.SetMainWindow(velmar.get());
    return QApplication::exec();
}

}  // namespace

int main(int argc, char* argv[])
{
    const int status = ProgramMain(argc, argv);
    // Everything is closed and saved: end as the signal's sender expects, so that a script or a
    // service manager sees the program ended by its signal.
    if (endingSignal != 0) {
        std::signal(endingSignal, SIG_DFL);
        std::raise(endingSignal);
    }
    return status;
}

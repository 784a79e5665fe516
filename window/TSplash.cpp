#include "window/TSplash.h"

#include "ui_TSplash.h"

#include "platform/BmpFile.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QWindow>

TSplash* Splash = nullptr;

TSplash::TSplash(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::TSplash>())
{
    static const bool resources = [] {
        Q_INIT_RESOURCE(smallwindows);
        return true;
    }();
    (void)resources;
    ui->setupUi(this);
    // Checked as every picture is: a damaged one raises its error instead of showing noise.
    ui->Image1->setPixmap(QPixmap::fromImage(ReadBmpFile(QStringLiteral(":/smallwindows/splash.bmp"))));
    // A title bar without buttons, as a dialog frame; the window is never resized.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(size());
}

TSplash::~TSplash() = default;

namespace {

// The window's frame in the middle of the screen.
void Centre(QWidget* w)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r = w->frameGeometry();
        r.moveCenter(screen->geometry().center());
        if (r.topLeft() != w->frameGeometry().topLeft()) w->move(r.topLeft());
    }
}

}  // namespace

void ShowSplash()
{
    if (Splash) return;
    Splash = new TSplash;
    Centre(Splash);
    Splash->show();
    // The main window's loading takes the event loop's place for a while, so the picture is put
    // on screen now: wait briefly for the window system to map the window, then paint.
    QElapsedTimer waited;
    waited.start();
    while (Splash->windowHandle() && !Splash->windowHandle()->isExposed() && waited.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    // The frame is known once the window is on screen.
    Centre(Splash);
    Splash->repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ReleaseSplash()
{
    delete Splash;
    Splash = nullptr;
}

// The program entry: the application title, the main window, the message loop.
#include <QApplication>

#include "window/TVelmar.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The title of plain message dialogs. Not the display name: Qt would append that to the caption.
    QApplication::setApplicationName(QStringLiteral("Velmar 3.01"));
    TVelmar velmar;
    velmar.show();
    return QApplication::exec();
}

/*
 * Builds a cursor from an image file, treating the hot spot file as optional.
 */
#include "platform/CursorFile.h"

#include <QFile>
#include <QList>
#include <QPixmap>

QCursor LoadCursor(const QString& pictureName, const QString& hotSpotName, const QCursor& fallback)
{
    const QPixmap picture(pictureName);
    if (picture.isNull()) return fallback;
    int x = 0;
    int y = 0;
    QFile spot(hotSpotName);
    if (spot.open(QIODevice::ReadOnly)) {
        // simplified() turns line breaks and repeated blanks into single spaces, so "3\n5" also
        // splits in two.
        const QList<QByteArray> xy = spot.read(64).simplified().split(' ');
        if (xy.size() == 2) {
            x = xy[0].toInt();
            y = xy[1].toInt();
        }
    }
    return QCursor(picture, x, y);
}

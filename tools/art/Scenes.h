// The pictures other than the tilesets: backgrounds, side panel, theme,
// hands, button jewel, cursors, splash and the program icon.
#pragma once

#include <QImage>
#include <QPoint>

namespace art {

QImage kanjiBackground();
QImage dragonsBackground();
QImage hallPanel();
QImage orientalTheme();

struct Hands {
    QImage hand1, hand2, mask;
};
Hands hands();
QImage jewel();

struct Cursor {
    QImage image;
    QPoint hotSpot;
};
Cursor technoCursor();
Cursor handCursor();

QImage splash();
QImage icon(int size);

}  // namespace art

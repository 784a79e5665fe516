/*
 * Presents a picture owned elsewhere: SetPicture keeps the pointer and schedules a repaint, and
 * paintEvent copies the exposed part and blackens the remainder.
 */
#include "window/PaintBox.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent)
{
    // Every pixel is painted here, so Qt need not clear the area first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TPaintBox::SetPicture(const QImage* p)
{
    picture = p;
    update();
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    QRegion rest = event->region();
    if (picture != nullptr && !picture->isNull()) {
        // Picture and widget share their origin, so one rectangle serves as both target and
        // source: a 100x80 picture with x and y from 50 to 149 exposed copies 50x30 pixels.
        const QRect shown = event->rect() & picture->rect();
        if (!shown.isEmpty()) painter.drawImage(shown.topLeft(), *picture, shown);
        // Taking the picture's area out first keeps the black fill off it.
        rest -= QRegion(picture->rect());
    }
    for (const QRect& r : rest)
        painter.fillRect(r, Qt::black);
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    emit Released(event->button());
    event->accept();
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    emit Moved();
    event->accept();
}

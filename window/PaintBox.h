// A paint box (the board surface `Game`, the side panel `HofBox`): shows one of the painter's pictures
// and reports mouse releases and moves.
// Its paint event only presents the picture; the game paints it outside Qt's paint event.
#pragma once

#include <QImage>
#include <QWidget>

class TPaintBox : public QWidget {
    Q_OBJECT
public:
    explicit TPaintBox(QWidget* parent = nullptr);

    // The picture shown at (0, 0); the rest of the surface is black. Not owned.
    void SetPicture(const QImage* picture);

signals:
    void Released(Qt::MouseButton button);
    // Only while mouse tracking is on.
    void Moved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const QImage* picture = nullptr;
};

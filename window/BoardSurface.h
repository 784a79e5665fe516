// The board surface `Game`: shows the painter's picture of the board and reports mouse releases.
// Its paint event only presents that picture; the game paints it outside Qt's paint event.
#pragma once

#include <QImage>
#include <QWidget>

class TBoardSurface : public QWidget {
    Q_OBJECT
public:
    explicit TBoardSurface(QWidget* parent = nullptr);

    // The picture shown at (0, 0); the rest of the surface is black. Not owned.
    void SetPicture(const QImage* picture);

signals:
    void Released(Qt::MouseButton button);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const QImage* picture = nullptr;
};

// The about window's web and e-mail links: a label that opens its target on a click, shows its
// active colour while the left button is held on it, and offers "Copy" of its caption.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>

class QAction;
class QMenu;

class TUrlLabel : public QLabel {
    Q_OBJECT
    Q_PROPERTY(QString URL READ URL WRITE setURL)
    Q_PROPERTY(QColor activeColor READ activeColor WRITE setActiveColor)
    Q_PROPERTY(QColor fontColor READ fontColor WRITE setFontColor)
public:
    // Create: the hand cursor, purple as the active colour, blue underlined text, the popup menu.
    explicit TUrlLabel(QWidget* owner = nullptr);
    // Destroy: the popup menu with its item goes first.
    ~TUrlLabel() override;

    // The target of a click; a blank one makes the caption the target. Kept as stored.
    QString URL() const { return url; }
    void setURL(const QString& target) { url = target; }
    QColor activeColor() const { return ActiveColor; }
    void setActiveColor(const QColor& c) { ActiveColor = c; }
    QColor fontColor() const;
    void setFontColor(const QColor& c);

    QMenu* PopupMenu() const { return popup; }
    QAction* CopyItem() const { return copyItem; }

    // The label's own click, then the target to the shell.
    void Click();

    // The hand pointer of the links (screen cursor 5).
    static QCursor HandCursor();

signals:
    // The label's OnClick.
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);
    void CopyItemClick();

    QString url;
    QColor ActiveColor;
    QColor savedColor;
    bool leftDown = false;
    QMenu* popup = nullptr;
    QAction* copyItem = nullptr;
};

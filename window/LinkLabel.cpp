/*
 * A text label that behaves as a link. Left press and release go through MouseDown and MouseUp,
 * which swap the text colour and share savedColor and leftDown; a release inside the label also
 * runs Click, which hands the target to the shell. The context menu copies the caption.
 */
#include "window/LinkLabel.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>

#include "platform/CursorFile.h"
#include "platform/ShellOpen.h"

static void InitLinkResources()
{
    // The static's initialiser runs on the first call only. Q_INIT_RESOURCE must stand outside a
    // namespace, hence this global function.
    static const bool done = [] {
        Q_INIT_RESOURCE(smallwindows);
        return true;
    }();
    (void)done;
}

QCursor TUrlLabel::HandCursor()
{
    InitLinkResources();
    // Loaded at the first call and then shared by all links; the resources must be registered
    // before this line runs.
    static const QCursor hand = [] {
        return LoadCursor(QStringLiteral(":/smallwindows/cursor-hand.png"),
                          QStringLiteral(":/smallwindows/cursor-hand.hotspot"), QCursor(Qt::PointingHandCursor));
    }();
    return hand;
}

TUrlLabel::TUrlLabel(QWidget* owner) : QLabel(owner)
{
    // A caption is an address or a name, never markup.
    setTextFormat(Qt::PlainText);
    setCursor(HandCursor());
    ActiveColor = QColor(0x80, 0x00, 0x80);  // clPurple
    setFontColor(QColor(0x00, 0x00, 0xFF));  // clBlue
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    popup = new QMenu(this);
    copyItem = new QAction(QStringLiteral("Copy"), popup);
    connect(copyItem, &QAction::triggered, this, &TUrlLabel::CopyItemClick);
    popup->addAction(copyItem);
}

TUrlLabel::~TUrlLabel()
{
    // The menu is also a child of the label. Deleting it here takes it off the child list, so
    // QWidget's destructor does not delete it again; copyItem goes with the menu, its parent.
    delete popup;
    popup = nullptr;
    copyItem = nullptr;
}

QColor TUrlLabel::fontColor() const { return palette().color(QPalette::WindowText); }

void TUrlLabel::setFontColor(const QColor& c)
{
    QPalette p = palette();
    p.setColor(QPalette::WindowText, c);
    setPalette(p);
}

void TUrlLabel::Click()
{
    // The signal comes before url is read, so a directly connected slot can still change the
    // target of this click.
    emit clicked();
    const QString target = url.trimmed().isEmpty() ? text() : url;
    // The shell's answer is not ours to report: a link that cannot open simply does nothing.
    if (!target.trimmed().isEmpty()) ShellOpen(target);
}

void TUrlLabel::MouseDown(Qt::MouseButton button)
{
    if (button == Qt::LeftButton) {
        // The colour is remembered per press, so a colour set between clicks survives; one set
        // during a press is overwritten at the release.
        savedColor = fontColor();
        setFontColor(ActiveColor);
        leftDown = true;
    }
}

void TUrlLabel::MouseUp(Qt::MouseButton button)
{
    // Without leftDown, a release that had no press here would apply a savedColor that was never
    // stored.
    if (button == Qt::LeftButton && leftDown) {
        setFontColor(savedColor);
        leftDown = false;
    }
}

void TUrlLabel::mousePressEvent(QMouseEvent* event)
{
    MouseDown(event->button());
    QLabel::mousePressEvent(event);
}

// Dragging off the label before letting go cancels the click, yet the colour is still put back.
void TUrlLabel::mouseReleaseEvent(QMouseEvent* event)
{
    // As on the game's platform: the click first, then the release puts the colour back.
    if (event->button() == Qt::LeftButton && leftDown && rect().contains(event->position().toPoint())) Click();
    MouseUp(event->button());
    QLabel::mouseReleaseEvent(event);
}

void TUrlLabel::contextMenuEvent(QContextMenuEvent* event)
{
    // popup returns at once, unlike exec, so the handler does not wait for a choice.
    popup->popup(event->globalPos());
    event->accept();
}

// The caption is copied even when url holds a different target.
void TUrlLabel::CopyItemClick() { QGuiApplication::clipboard()->setText(text()); }

#include "window/StatusPanel.h"

TStatusPanel::TStatusPanel(QWidget* parent) : QLabel(parent)
{
    shown.reserve(64);
}

void TStatusPanel::Write(std::string_view text)
{
    // The fixed captions come from the form, so the first write compares against the label itself.
    if (!written) {
        written = true;
        shown = QLabel::text().toStdString();
    }
    if (text == shown) return;
    shown.assign(text);
    setText(QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size())));
}

void TStatusPanel::paintEvent(QPaintEvent* event)
{
    ++paints;
    QLabel::paintEvent(event);
}

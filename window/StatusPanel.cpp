#include "window/StatusPanel.h"

TStatusPanel::TStatusPanel(QWidget* parent) : QLabel(parent) {}

void TStatusPanel::Show(std::string_view text)
{
    Adopt();
    if (text == shown) return;
    shown.assign(text);
    setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TStatusPanel::paintEvent(QPaintEvent* event)
{
    ++paints;
    QLabel::paintEvent(event);
}

std::string_view TStatusPanel::Text() const
{
    Adopt();
    return shown;
}

void TStatusPanel::Adopt() const
{
    // The fixed captions come from the form, so the first comparison is against the label itself.
    if (adopted) return;
    adopted = true;
    shown = QLabel::text().toStdString();
}

// One panel of the status bar. The clock refreshes the bar every 10 ms, so a panel keeps the text it
// shows and touches the label (and so the screen) only when a different text arrives.
#pragma once

#include <QLabel>

#include <string>
#include <string_view>

class TStatusPanel : public QLabel {
    Q_OBJECT
public:
    explicit TStatusPanel(QWidget* parent = nullptr);

    // Shows text (UTF-8) unless it is already shown. Allocates nothing when the text is unchanged,
    // and calls nothing: the clock writes three panels at every tick.
    void Write(std::string_view text)
    {
        if (!adopted || !IsShown(text)) Show(text);
    }
    // The text shown, as last written (or as the form set it), in UTF-8.
    std::string_view Text() const;

    // Paint events received so far.
    int PaintCount() const { return paints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // The comparison of a few characters, done here rather than by a call into the C library.
    bool IsShown(std::string_view text) const
    {
        if (text.size() != shown.size()) return false;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] != shown[i]) return false;
        return true;
    }
    void Show(std::string_view text);
    // Takes over the text the form gave the label, once.
    void Adopt() const;

    // Held in the panel itself for the clock's short texts, which the tick compares 300 times a second.
    mutable std::string shown;
    mutable bool adopted = false;
    int paints = 0;
};

// The one form in which the game shows a number of seconds: "mm:ss", minutes modulo 100.
#pragma once

#include <QString>

#include <cstdint>
#include <string_view>

struct TTimeText {
    char Chars[5];
    std::string_view View() const { return {Chars, sizeof Chars}; }
};

// Two-digit minutes (seconds div 60, modulo 100), a colon, two-digit seconds: 6125 gives "02:05".
// Plain arithmetic, no allocation: the clock tick calls it 100 times a second.
constexpr TTimeText TimeText(std::int32_t t)
{
    if (t < 0) t = 0;
    const std::int32_t m = (t / 60) % 100;
    const std::int32_t s = t % 60;
    return TTimeText{{static_cast<char>('0' + m / 10), static_cast<char>('0' + m % 10), ':',
                      static_cast<char>('0' + s / 10), static_cast<char>('0' + s % 10)}};
}

// The same as a QString, for the hall-of-fame lists and the result box.
inline QString TimeTextString(std::int32_t t)
{
    const TTimeText text = TimeText(t);
    return QString::fromLatin1(text.Chars, sizeof text.Chars);
}

#pragma once

// The run-time library's strict number conversion.

#include <QString>

#include <stdexcept>

// Raised by a conversion of a text that is not a number; what() gives the text
// shown to the player.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Leading blanks, an optional sign, then decimal digits to the end of the text
// and within 32 bits; anything else, the empty text included, raises
// EConvertError("'<text>' is not a valid integer value").
int StrToInt(const QString& text);

/*
 * Reads the number in one pass over blanks, sign and digits, then throws unless that pass ended
 * exactly at the end of the text.
 */
#include "platform/Convert.h"

int StrToInt(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long magnitude = 0;
    const qsizetype firstDigit = i;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        magnitude = magnitude * 10 + (text[i].unicode() - u'0');
        // Stops before long digit strings can overflow; 2147483648 itself passes, as it is valid
        // with a minus.
        if (magnitude > 2147483648LL) break;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (i == firstDigit || i != text.size() || value > 2147483647LL || value < -2147483648LL)
        throw EConvertError(("'" + text + "' is not a valid integer value").toStdString());
    return static_cast<int>(value);
}

#pragma once

// The settings file: an INI text file read and written with the rules of the
// Windows profile functions the game was built on. The object holds only the
// file name; every read and every write goes to the file at once.

#include <QByteArray>
#include <QList>
#include <QString>

#include <stdexcept>

// Raised when a value cannot be written; the text names the file.
class EIniFileException : public std::runtime_error {
public:
    explicit EIniFileException(const std::string& text, bool fileReplaced = false)
        : std::runtime_error(text), FileReplaced(fileReplaced)
    {
    }
    // The new file is in place all the same; only its folder could not be synced.
    bool FileReplaced;
};

// One value to write: WriteValues takes many, in order.
struct TIniValue {
    QString Section;
    QString Key;
    QString Value;
};

// Integers as decimal text, booleans as "0" or "1".
inline QString IniIntegerText(int value) { return QString::number(value); }
inline QString IniBoolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

class TIniFile {
public:
    explicit TIniFile(QString fileName);

    const QString& FileName() const { return fileName_; }

    // A missing file, section or key gives the default; a key present with an
    // empty value gives the empty string. At most MaxValueLength characters.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // Decimal with blanks and a sign, or hexadecimal after "$", "0x" or "0X";
    // anything else gives the default.
    int ReadInteger(const QString& section, const QString& key, int defaultValue) const;
    // Read as an integer whose default is 0 or 1; any integer but 0 is true.
    bool ReadBool(const QString& section, const QString& key, bool defaultValue) const;

    // Each write replaces the file as one change (ReplaceFile) and keeps every
    // other line of it; a write that fails anywhere leaves the old file whole.
    // Throws EIniFileException("Unable to write to <path>") on failure.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);
    // The values in their order as one replace of the file: it ends byte for byte as that many
    // single writes would leave it, but changes once, or not at all when the write fails.
    void WriteValues(const QList<TIniValue>& values);

    static constexpr int MaxValueLength = 1023;
    // A larger file, or one that is not a plain file, reads as unreadable: every value takes its
    // default and a write raises its error rather than replace the file.
    static constexpr qint64 MaxFileSize = 1 << 20;

private:
    QString fileName_;
};

// The profile functions' integer conversion on a value as read from the file:
// true and the number in *value when the text is an integer.
bool ParseProfileInteger(const QString& text, int* value);

#include "platform/IniFile.h"

#include "platform/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QList>

#include <optional>
#include <utility>

namespace {

// The file is handled as bytes so that lines we do not touch are written back
// exactly as they were, whatever their encoding.
struct IniLines {
    QList<QByteArray> lines;
    bool crlf = false;
    // Some editors start the file with a UTF-8 byte-order mark: not part of its first line.
    bool bom = false;
};

const QByteArray kUtf8Bom = QByteArrayLiteral("\xEF\xBB\xBF");

int digitValue(QChar c, int base)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (base == 16 && u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (base == 16 && u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

char asciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }

bool sameName(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

IniLines splitLines(QByteArray content)
{
    IniLines result;
    result.bom = content.startsWith(kUtf8Bom);
    if (result.bom) content.remove(0, kUtf8Bom.size());
    result.crlf = content.contains("\r\n");
    if (content.isEmpty()) return result;
    result.lines = content.split('\n');
    if (content.endsWith('\n')) result.lines.removeLast();
    for (QByteArray& line : result.lines)
        if (line.endsWith('\r')) line.chop(1);
    return result;
}

QByteArray joinLines(const IniLines& ini)
{
    const QByteArray eol = ini.crlf ? "\r\n" : "\n";
    QByteArray out = ini.bom ? kUtf8Bom : QByteArray();
    for (const QByteArray& line : ini.lines) {
        out += line;
        out += eol;
    }
    return out;
}

// The name of a section header line, or nothing for any other line.
std::optional<QByteArray> sectionName(const QByteArray& line)
{
    const QByteArray t = line.trimmed();
    if (!t.startsWith('[')) return std::nullopt;
    qsizetype end = t.indexOf(']');
    if (end < 0) end = t.size();
    return t.mid(1, end - 1).trimmed();
}

bool keyLineMatches(const QByteArray& line, const QByteArray& key)
{
    const qsizetype eq = line.indexOf('=');
    return eq >= 0 && sameName(line.left(eq).trimmed(), key);
}

struct KeyPlace {
    qsizetype keyLine = -1;     // the line that holds the key
    qsizetype sectionEnd = -1;  // where a new key of the first matching section goes
};

KeyPlace findKey(const IniLines& ini, const QByteArray& section, const QByteArray& key)
{
    KeyPlace place;
    bool inSection = false;
    bool firstSectionOpen = false;
    for (qsizetype i = 0; i < ini.lines.size(); ++i) {
        const QByteArray& line = ini.lines[i];
        if (auto name = sectionName(line)) {
            firstSectionOpen = false;
            inSection = sameName(*name, section);
            if (inSection && place.sectionEnd < 0) {
                firstSectionOpen = true;
                place.sectionEnd = i + 1;
            }
            continue;
        }
        if (!inSection) continue;
        if (place.keyLine < 0 && keyLineMatches(line, key)) place.keyLine = i;
        if (firstSectionOpen && !line.trimmed().isEmpty()) place.sectionEnd = i + 1;
    }
    return place;
}

// The file's bytes, empty when there is no file; nothing when it cannot be read.
std::optional<QByteArray> readContent(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists()) return QByteArray();
    // Far beyond any settings file, or not a plain file (a pipe would block): unreadable, so
    // reading gives the defaults and a write refuses to replace it.
    if (!info.isFile() || info.size() > TIniFile::MaxFileSize) return std::nullopt;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    return file.read(TIniFile::MaxFileSize);
}

std::optional<IniLines> readLines(const QString& fileName)
{
    const std::optional<QByteArray> content = readContent(fileName);
    if (!content) return std::nullopt;
    return splitLines(*content);
}

QByteArray unquote(QByteArray value)
{
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
        return value.mid(1, value.size() - 2);
    return value;
}

// Values are read back trimmed and with one pair of enclosing quotes removed,
// so a value that would lose its blanks or quotes that way is written quoted.
QByteArray encodeValue(const QString& value)
{
    QByteArray bytes = value.toUtf8();
    // A line break would end the line and put the rest of the value elsewhere.
    bytes.replace('\r', ' ');
    bytes.replace('\n', ' ');
    const bool losesBlanks = !bytes.isEmpty() && bytes.trimmed().size() != bytes.size();
    if (losesBlanks || unquote(bytes).size() != bytes.size()) return '"' + bytes + '"';
    return bytes;
}

[[noreturn]] void failWrite(const QString& fileName, bool fileReplaced = false)
{
    throw EIniFileException(("Unable to write to " + fileName).toStdString(), fileReplaced);
}

}  // namespace

TIniFile::TIniFile(QString fileName) : fileName_(std::move(fileName)) {}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const std::optional<IniLines> ini = readLines(fileName_);
    if (!ini) return defaultValue;
    const KeyPlace place = findKey(*ini, section.toUtf8(), key.toUtf8());
    if (place.keyLine < 0) return defaultValue;
    const QByteArray& line = ini->lines[place.keyLine];
    QString value = QString::fromUtf8(unquote(line.mid(line.indexOf('=') + 1).trimmed()));
    if (value.size() > MaxValueLength) {
        qsizetype cut = MaxValueLength;
        if (value[cut - 1].isHighSurrogate()) --cut;
        value.truncate(cut);
    }
    return value;
}

bool ParseProfileInteger(const QString& text, int* value)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    if (i == text.size()) return false;
    unsigned long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const int digit = digitValue(text[i], base);
        if (digit < 0) return false;
        magnitude = magnitude * base + unsigned(digit);
        if (magnitude > 0xFFFFFFFFull) return false;
    }
    long long result;
    if (base == 16) {
        // Hexadecimal fills the 32 bits, as the platform's conversion does.
        result = static_cast<int>(static_cast<unsigned>(magnitude));
    } else {
        if (magnitude > (negative ? 2147483648ull : 2147483647ull)) return false;
        result = static_cast<long long>(magnitude);
    }
    *value = static_cast<int>(negative ? -result : result);
    return true;
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const
{
    int value;
    return ParseProfileInteger(ReadString(section, key, QString()), &value) ? value : defaultValue;
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const
{
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    WriteValues({{section, key, value}});
}

void TIniFile::WriteValues(const QList<TIniValue>& values)
{
    if (values.isEmpty()) return;
    std::optional<QByteArray> content = readContent(fileName_);
    // An existing file we cannot read must not be replaced by one without its content.
    if (!content) failWrite(fileName_);
    // Each value goes through the file's text as a write of its own would, so that the file ends
    // byte for byte as that many writes would leave it.
    for (const TIniValue& v : values) {
        IniLines ini = splitLines(*content);
        const QByteArray sectionBytes = v.Section.toUtf8();
        const QByteArray keyBytes = v.Key.toUtf8();
        const QByteArray newLine = keyBytes + '=' + encodeValue(v.Value);
        const KeyPlace place = findKey(ini, sectionBytes, keyBytes);
        if (place.keyLine >= 0) {
            ini.lines[place.keyLine] = newLine;
        } else if (place.sectionEnd >= 0) {
            ini.lines.insert(place.sectionEnd, newLine);
        } else {
            ini.lines.append('[' + sectionBytes + ']');
            ini.lines.append(newLine);
        }
        *content = joinLines(ini);
    }
    try {
        ReplaceFile(fileName_, *content);
    } catch (const FileReplaceError& error) {
        failWrite(fileName_, error.Replaced());
    }
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value)
{
    WriteString(section, key, IniIntegerText(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value)
{
    WriteString(section, key, IniBoolText(value));
}

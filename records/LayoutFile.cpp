/*
 * Turns layout files into a name and a grid and back, and runs the load and save commands on top
 * of that. Reading goes in chunks through LineReader, which splits the bytes into three lines, and
 * ReadLayoutFile then interprets them. Writing builds the whole text in memory before the file is
 * replaced. LayoutFiles keeps the name, its original bytes and the path between the two commands,
 * so a save after a load goes back to the same file. Failures of either direction leave through
 * Fail as EInOutError.
 */
#include "records/LayoutFile.h"

#include "board/GameState.h"
#include "board/Layouts.h"
#include "platform/FileExists.h"
#include "platform/ReplaceFile.h"
#include "records/LayoutChoice.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr char kCtrlZ = 26;

// The message is stored as UTF-8, so whoever shows what() has to decode it as such.
[[noreturn]] void Fail(const QString& text) { throw EInOutError(text.toStdString()); }

QString DecodeName(const QByteArray& bytes)
{
    // Bytes as they stand: a leading byte-order mark stays part of the name.
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8(bytes);
    // A lone byte E9 is not valid UTF-8 and reads as "é" here. Written as UTF-8 it would become C3
    // A9, which is why LayoutNameBytes compares against this function's result.
    if (utf8.hasError()) return QString::fromLatin1(bytes);
    return text;
}

// The three lines, each read up to the longest it can be: the first two up to
// the name's cut, the third up to its last cell. A line longer than that ends
// the reading, so a file without line ends is not read to its end. Of the
// first line only enough is kept to tell the signature.
struct LineReader {
    static constexpr int kLines = 3;
    const int limits[kLines] = {kMaxLayoutNameBytes, kMaxLayoutNameBytes, kLayoutSize};
    // One byte more than the signature is kept, so that a longer first line, such as the signature
    // followed by "x", still compares as different.
    const int kept[kLines] = {static_cast<int>(kLayoutSignature.size()) + 1, kMaxLayoutNameBytes, kLayoutSize};
    QByteArray lines[kLines];
    int lengths[kLines] = {};
    int line = 0;
    bool afterCR = false;
    bool done = false;

    // May be called with pieces of any size. The position is held in members, so a CR at the end
    // of one chunk still swallows the LF that starts the next.
    void Feed(const char* data, qint64 n)
    {
        for (qint64 i = 0; i < n && !done; ++i) {
            const char c = data[i];
            if (afterCR) {
                afterCR = false;
                if (c == kLF) continue;
            }
            if (c == kCtrlZ) {
                done = true;
            } else if (c == kCR) {
                // Tested before the length limit, so a line of exactly the limit can still be
                // ended. Setting done after the third line also keeps line from indexing past the
                // arrays.
                afterCR = true;
                if (++line == kLines) done = true;
            } else if (lengths[line] == limits[line]) {
                // The byte after a full line ends everything: with an overlong name the third line
                // stays empty and no cell is set.
                done = true;
            } else if (++lengths[line] <= kept[line]) {
                lines[line].append(c);
            }
        }
    }
};

}  // namespace

TLayoutFile ReadLayoutFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    QFile file(fileName);
    // Only a plain file: a device or pipe could block or never end.
    if (fileName.isEmpty() || (info.exists() && !info.isFile()) || !file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("Cannot open file \"%1\". %2")
                 .arg(fileName, fileName.isEmpty()                ? QStringLiteral("No file name")
                                : info.exists() && !info.isFile() ? QStringLiteral("Not a file")
                                                                  : file.errorString()));
    LineReader reader;
    char chunk[8192];
    while (!reader.done) {
        const qint64 n = file.read(chunk, sizeof chunk);
        if (n < 0) Fail(QStringLiteral("Cannot read file \"%1\". %2").arg(fileName, file.errorString()));
        // End of file before the third line is no error; the lines not reached stay empty.
        if (n == 0) break;
        reader.Feed(chunk, n);
    }

    TLayoutFile result;
    result.SignatureOk = reader.lines[0] == kLayoutSignature;
    result.Name = DecodeName(reader.lines[1]);
    result.NameBytes = reader.lines[1];
    const QByteArray& digits = reader.lines[2];
    for (int k = 0; k < digits.size() && k < kLayoutSize; ++k)
        result.Cells[static_cast<std::size_t>(k)] = digits[k] == '1' ? 1 : 0;
    KeepDealableAnchors(result.Cells);
    return result;
}

QByteArray LayoutNameBytes(const QString& name, const QByteArray& nameRead)
{
    // An older file's Latin-1 name would otherwise change its bytes at every save.
    if (!nameRead.isEmpty() && DecodeName(nameRead) == name) return nameRead;
    return name.toUtf8();
}

QByteArray LayoutFileText(const QString& name, const TLayoutGrid& grid, const QByteArray& nameRead)
{
    QByteArray nameBytes = LayoutNameBytes(name, nameRead);
    // A LF in the name may stay: the reader drops one only right after a CR, and the CR of the
    // signature line has already taken its own.
    nameBytes.replace(kCR, ' ');
    nameBytes.replace(kCtrlZ, ' ');

    QByteArray text;
    // The 6 is for the three CR LF pairs.
    text.reserve(kLayoutSignature.size() + nameBytes.size() + kLayoutSize + 6);
    text += kLayoutSignature;
    text += "\r\n";
    text += nameBytes;
    text += "\r\n";
    for (std::uint8_t cell : grid)
        text += cell == 1 ? '1' : '0';
    text += "\r\n";
    return text;
}

void WriteLayoutFile(const QString& fileName, const QString& name, const TLayoutGrid& grid, const QByteArray& nameRead)
{
    if (fileName.isEmpty()) Fail(QStringLiteral("Cannot create file \"\". No file name"));
    try {
        ReplaceFile(fileName, LayoutFileText(name, grid, nameRead));
    } catch (const FileReplaceError& error) {
        // Tells a file that could not be created from one that failed later, since the two have
        // different messages.
        if (error.WhatFailed() == FileReplaceError::Stage::Create)
            Fail(QStringLiteral("Cannot create file \"%1\". %2").arg(fileName, error.Reason()));
        Fail(QStringLiteral("Unable to write to %1. %2").arg(fileName, error.Reason()));
    }
}

void KeepDealableAnchors(TLayoutGrid& grid)
{
    int anchors = 0;
    // The count goes up only on cells that hold 1. With 150 anchors and a kTileCount of 144, the
    // last six in grid order are cleared.
    for (std::uint8_t& cell : grid)
        if (cell == 1 && ++anchors > kTileCount) cell = 0;
}

QString LayoutSelectedText(const QString& name)
{
    QString upper = name;
    // Letters outside a to z stay as they are: "Café" becomes "CAFé".
    for (QChar& c : upper)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) c = QChar(c.unicode() - 'a' + 'A');
    return QStringLiteral("Layout ") + upper + QStringLiteral(" selected.");
}

// ---------------------------------------------------------------- commands

LayoutFiles::LayoutFiles(GameState& state, LayoutChoice& layoutChoice, LayoutHost& layoutHost)
    : game(state), choice(layoutChoice), host(layoutHost)
{
}

void LayoutFiles::LoadlayoutClick()
{
    AskWhenCheckedOrForgotten(host.LoadlayoutChecked(), LastLoadedLayout,
                              [this] { return host.OpenLayoutDialog(kLayoutFilter); });
    if (!FileExists(LastLoadedLayout)) {
        // Goes through SelectItem, so nothing happens when Traditional is already in use.
        choice.SelectTraditional();
        return;
    }
    game.BoardNumber = bnExternal;
    // Read whole before anything changes, so a failed read leaves grid and name alone.
    const TLayoutFile file = ReadLayoutFile(LastLoadedLayout);
    LayoutName = file.Name;
    LayoutNameRead = file.NameBytes;
    // Without the signature the grid in memory stays, while the name and the layout number still
    // change.
    if (file.SignatureOk) game.CustomLayout = file.Cells;
    // SelectItem would not do here: BoardNumber is already 6, so it would return at once and a
    // newly read file would bring no notice or deal.
    choice.SelectedLayout(bnExternal);
    host.ShowStatusMessage(LayoutSelectedText(LayoutName));
}

bool LayoutFiles::SaveLayout()
{
    // With false, the dialog opens only when no path is remembered. The editor's "Save as..."
    // empties the path first to force it, so a Cancel then leaves it empty and the save returns
    // false.
    AskWhenCheckedOrForgotten(false, LastLoadedLayout, [this] { return host.OpenLayoutDialog(kLayoutFilter); });
    if (LastLoadedLayout.isEmpty()) return false;
    WriteLayoutFile(LastLoadedLayout, LayoutName, game.CustomLayout, LayoutNameRead);
    return true;
}

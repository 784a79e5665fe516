#pragma once

// Layout files (.lay): three lines ended by CR LF: the signature, the layout's
// name, and one digit per cell of the grid in TLayoutGrid order.

#include "board/Tiles.h"

#include <QByteArray>
#include <QString>

#include <stdexcept>

class GameState;
class LayoutChoice;
class LayoutHost;

// A layout file cannot be opened, read, created or written; what() is the
// text shown to the player.
class EInOutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline const QByteArray kLayoutSignature = QByteArrayLiteral("Velmar 3.0");
inline const QString kLayoutFilter = QStringLiteral("LAY Layout files (*.lay)|*.lay");
inline const QString kDefaultLayoutName = QStringLiteral("External Layout");
// A name line longer than this is cut and ends the reading: a file that is no layout must not
// fill the memory nor be read to its end.
constexpr int kMaxLayoutNameBytes = 65536;

// What a layout file holds, as read.
struct TLayoutFile {
    // Line 1 is exactly the signature.
    bool SignatureOk = false;
    // Line 2: UTF-8 when it is valid UTF-8, else one character per byte (Latin-1).
    QString Name;
    // Line 2 byte for byte, so that a name saved again unchanged keeps its bytes.
    QByteArray NameBytes;
    // Line 3: 1 where the character is "1", 0 for any other character and
    // beyond the end of a short line; only the first 144 anchors in grid
    // order, the most a deal places.
    TLayoutGrid Cells{};
};

// Reads the first three lines of a file. A line ends at CR (a LF right after
// it belongs to the line end; a LF alone does not end a line), Ctrl+Z ends the
// file, a missing line reads as empty. A first or second line longer than
// kMaxLayoutNameBytes, or a third longer than its cells, ends the reading there.
// Throws EInOutError when the file cannot be opened or read.
TLayoutFile ReadLayoutFile(const QString& fileName);

// The bytes a name is written as: nameRead, the bytes a file gave it, while the
// name is still what they read as; any other name as UTF-8.
QByteArray LayoutNameBytes(const QString& name, const QByteArray& nameRead);

// The file's text as written: signature, name (as LayoutNameBytes), 3400 digits,
// each line ended by CR LF. A CR or Ctrl+Z in the name would end the line or the
// file early and lose the layout, so each becomes a blank.
QByteArray LayoutFileText(const QString& name, const TLayoutGrid& grid, const QByteArray& nameRead = {});

// Replaces the file with LayoutFileText as one change (ReplaceFile): a write
// that fails anywhere leaves the old file as it was. Throws EInOutError.
void WriteLayoutFile(const QString& fileName, const QString& name, const TLayoutGrid& grid,
                     const QByteArray& nameRead = {});

// Keeps the first kTileCount anchors of a grid in grid order and clears the rest.
void KeepDealableAnchors(TLayoutGrid& grid);

// "Layout " + the name with a to z in capitals + " selected."
QString LayoutSelectedText(const QString& name);

// The file an item loads: asked for when the item is checked or nothing is remembered yet. A name
// chosen becomes the remembered one; a Cancel keeps what was remembered.
template <typename Ask>
void AskWhenCheckedOrForgotten(bool checked, QString& remembered, Ask&& ask)
{
    if (!checked && !remembered.isEmpty()) return;
    const QString chosen = ask();
    if (!chosen.isEmpty()) remembered = chosen;
}

// The external layout's commands: Layout > "External layout" and the save
// the editor asks for. Holds the layout's name and the remembered file.
class LayoutFiles {
public:
    LayoutFiles(GameState& game, LayoutChoice& choice, LayoutHost& host);
    LayoutFiles(const LayoutFiles&) = delete;
    LayoutFiles& operator=(const LayoutFiles&) = delete;

    // The name of layout 6; not kept in the settings file.
    QString LayoutName = kDefaultLayoutName;
    // The name line of the file last read, byte for byte.
    QByteArray LayoutNameRead;
    // Full path of the file last read or written; empty for none. Settings key LastLoadedLayout.
    QString LastLoadedLayout;

    // Handler of Layout > "External layout". Asks for a file when the item is
    // ticked or none is remembered; a missing file selects Traditional. May
    // throw EInOutError, with BoardNumber already 6 and nothing else changed.
    void LoadlayoutClick();
    // Writes CustomLayout and LayoutName to the remembered file, asking for one
    // when none is remembered. False when the dialog was cancelled (nothing
    // written). Throws EInOutError when the file cannot be written.
    bool SaveLayout();

private:
    GameState& game;
    LayoutChoice& choice;
    LayoutHost& host;
};

#pragma once

// Rich text for the help notes: a reader of the RTF that our own notes are written in (paragraphs
// with alignment, spacing and indents; bold, italic, underline; font, size and colour; the usual
// special characters) into a QTextDocument. Pictures, tables, fields' codes and the other
// destinations are skipped. A file that does not start as RTF is shown as plain text, as a rich
// edit does.

#include <QByteArray>
#include <QString>

class QTextDocument;

// Far beyond any notes: a larger file is refused before it is read.
constexpr qint64 kMaxRichTextBytes = 16 << 20;

// Replaces the document's contents with the file's. Throws EFileOpenError (platform/FileRead.h) when
// the file is missing, cannot be read or is larger than kMaxRichTextBytes.
void LoadRichTextFile(QTextDocument& document, const QString& fileName);

// The same from the file's bytes.
void ReadRichText(QTextDocument& document, const QByteArray& rtf);

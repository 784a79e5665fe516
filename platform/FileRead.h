#pragma once

// Reading a whole file the way the game's pictures and notes are read.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <stdexcept>

// The file is missing or cannot be opened.
class EFileOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Opens file (named already) for reading. Throws EFileOpenError, "Cannot open file "<name>".
// <reason>", when the name is empty, names a folder or anything else that is not a plain file
// (a pipe would block), or the file cannot be opened.
void OpenForReading(QFile& file);

// The whole content of fileName; throws as OpenForReading, and also when the file is larger than
// maxBytes, before reading any of it.
QByteArray ReadWholeFile(const QString& fileName, qint64 maxBytes);

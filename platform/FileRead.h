#pragma once

// Reading a whole file the way the game's pictures and notes are read.

#include <QByteArray>
#include <QString>

#include <stdexcept>

// The file is missing or cannot be opened.
class FileOpenError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The whole content of fileName. Throws FileOpenError, "Cannot open file "<name>". <reason>", when
// the name is empty, names a folder, or the file cannot be opened.
QByteArray ReadWholeFile(const QString& fileName);

#include "platform/FileRead.h"

#include <QFileInfo>

void OpenForReading(QFile& file)
{
    const QString fileName = file.fileName();
    if (fileName.isEmpty() || QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
        throw FileOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                                .arg(fileName, fileName.isEmpty() ? QStringLiteral("No file name")
                                                                  : file.errorString())
                                .toStdString());
}

QByteArray ReadWholeFile(const QString& fileName)
{
    QFile file(fileName);
    OpenForReading(file);
    return file.readAll();
}

#include "platform/FileRead.h"

#include <QFile>
#include <QFileInfo>

QByteArray ReadWholeFile(const QString& fileName)
{
    QFile file(fileName);
    if (fileName.isEmpty() || QFileInfo(fileName).isDir() || !file.open(QIODevice::ReadOnly))
        throw FileOpenError(QStringLiteral("Cannot open file \"%1\". %2")
                                .arg(fileName, fileName.isEmpty() ? QStringLiteral("No file name")
                                                                  : file.errorString())
                                .toStdString());
    return file.readAll();
}

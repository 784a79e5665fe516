/*
 * Opens files read-only and reads them whole under a size limit; an empty name, a non-file, a
 * failed open and an oversized file all end in CannotOpen.
 */
#include "platform/FileRead.h"

#include <QFileInfo>

namespace {

[[noreturn]] void CannotOpen(const QString& fileName, const QString& reason)
{
    throw EFileOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(fileName, reason).toStdString());
}

}  // namespace

void OpenForReading(QFile& file)
{
    const QString fileName = file.fileName();
    const QFileInfo info(fileName);
    if (fileName.isEmpty()) CannotOpen(fileName, QStringLiteral("No file name"));
    // A missing path passes this test, so that the open fails and supplies the system's reason.
    if (info.exists() && !info.isFile()) CannotOpen(fileName, QStringLiteral("Not a file"));
    if (!file.open(QIODevice::ReadOnly)) CannotOpen(fileName, file.errorString());
}

QByteArray ReadWholeFile(const QString& fileName, qint64 maxBytes)
{
    QFile file(fileName);
    OpenForReading(file);
    if (file.size() > maxBytes) CannotOpen(fileName, QStringLiteral("The file is larger than %1 bytes").arg(maxBytes));
    // The limit bounds the read too, should the file have grown since the check.
    return file.read(maxBytes);
}

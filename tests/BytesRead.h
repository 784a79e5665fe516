// How much a test's code reads from files: the kernel's count for this process.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

// Bytes this process has read so far, or -1 where the system does not tell.
inline qint64 BytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : io.readAll().split('\n'))
        if (line.startsWith("rchar:")) return line.mid(6).trimmed().toLongLong();
    return -1;
}

// Writing picture files byte by byte into a folder of their own.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>

// The low byte goes first, as BMP files want it: 0x1234 becomes 34 12.
inline void Put16(QByteArray& a, int v)
{
    a.append(static_cast<char>(v & 0xFF));
    a.append(static_cast<char>((v >> 8) & 0xFF));
}

inline void Put32(QByteArray& a, std::int64_t v)
{
    for (int i = 0; i < 4; ++i)
        a.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

class PictureFileTest : public ::testing::Test {
protected:
    // Returning destroys f, which flushes and closes the file before the caller loads it. A failed
    // open is recorded but does not stop the test.
    QString Write(const QString& name, const QByteArray& data)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return path;
    }

    QTemporaryDir dir;
};

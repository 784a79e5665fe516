#include "platform/ReplaceFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Stage = FileReplaceError::Stage;

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

[[noreturn]] void fail(Stage stage, int error, bool replaced = false)
{
    throw FileReplaceError(stage, replaced, systemReason(error));
}

// The file a write to fileName lands in: through a symbolic link to where it points.
QString finalName(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (!info.isSymLink()) return fileName;
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.symLinkTarget() : canonical;
}

// A new file beside target that no one else has; its descriptor, and its name in *name.
int createBeside(const QByteArray& target, QByteArray* name)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < 100; ++attempt) {
        QByteArray candidate = target + '.';
        for (int i = 0; i < 6; ++i)
            candidate += letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
        const int fd = ::open(candidate.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            *name = candidate;
            return fd;
        }
        if (errno != EEXIST) fail(Stage::Create, errno);
    }
    fail(Stage::Create, EEXIST);
}

bool writeAll(int fd, const QByteArray& content)
{
    const char* data = content.constData();
    qsizetype left = content.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, size_t(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        data += n;
        left -= n;
    }
    return true;
}

// The folder that holds path ("." for a bare name).
QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

}  // namespace

FileReplaceError::FileReplaceError(Stage stage, bool replaced, const QString& reason)
    : std::runtime_error(reason.toStdString()), stage_(stage), replaced_(replaced), reason_(reason)
{
}

void ReplaceFile(const QString& fileName, const QByteArray& content)
{
    if (fileName.isEmpty()) throw FileReplaceError(Stage::Create, false, QStringLiteral("No file name"));
    const QByteArray target = QFile::encodeName(finalName(fileName));

    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (exists && S_ISDIR(old.st_mode)) fail(Stage::Create, EISDIR);
    // A file marked read-only is not replaced behind the mark's back.
    if (exists && ::access(target.constData(), W_OK) != 0) fail(Stage::Create, errno);

    QByteArray temp;
    const int fd = createBeside(target, &temp);
    const auto abandon = [&](int error, bool open) {
        if (open) ::close(fd);
        ::unlink(temp.constData());
        fail(Stage::Write, error);
    };
    // Best effort: a file system without permissions (a memory stick) still takes the content.
    if (exists && ::fchmod(fd, old.st_mode & 07777) != 0) {}
    // The data reaches the disk before the name does, so a crash cannot leave an empty file.
    if (!writeAll(fd, content) || ::fsync(fd) != 0) abandon(errno, true);
    if (::close(fd) != 0) abandon(errno, false);
    if (::rename(temp.constData(), target.constData()) != 0) abandon(errno, false);

    // The rename reaches the disk with the folder. One we may not read cannot be synced; the new
    // file is in place all the same.
    const int folder = ::open(folderOf(target).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    // Some file systems cannot sync a folder at all; that is no failure of this write.
    if (::fsync(folder) != 0 && errno != EINVAL && errno != ENOTSUP) {
        const int error = errno;
        ::close(folder);
        fail(Stage::Write, error, true);
    }
    ::close(folder);
}

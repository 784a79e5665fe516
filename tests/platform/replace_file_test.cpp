#include "platform/ReplaceFile.h"

#include "FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace {

class ReplaceFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    const QByteArray old = QByteArray("[Velmar]\nHighlight=2\n").repeated(20);
    const QByteArray fresh = QByteArray("[Velmar]\nHighlight=0\n").repeated(30);

    QString Path(const QString& name) const { return dir.filePath(name); }
    static void Put(const QString& file, const QByteArray& content)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    static QByteArray Content(const QString& file)
    {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QStringList Files(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    static void Chmod(const QString& file, mode_t mode) { chmod(QFile::encodeName(file).constData(), mode); }
    // The old file, writable by anyone, in a new folder of the given mode that anyone may reach.
    QString OldFileIn(const QString& folder, mode_t folderMode)
    {
        EXPECT_TRUE(QDir(dir.path()).mkdir(folder));
        const QString file = Path(folder + "/Velmar.ini");
        Put(file, old);
        Chmod(file, 0666);
        Chmod(Path(folder), folderMode);
        Chmod(dir.path(), 0755);
        return file;
    }
    static mode_t Mode(const QString& file)
    {
        struct stat st {};
        stat(QFile::encodeName(file).constData(), &st);
        return st.st_mode & 07777;
    }
};

// Runs body in a child without root's rights (or here when not root); its exit status.
int AsNobody(const std::function<int()>& body)
{
    if (geteuid() != 0) return body();
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
        _exit(body());
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

// 0: failed at the expected stage with the old file in place; 1: succeeded; 2: wrong stage.
int ExpectFailure(const QString& file, const QByteArray& content, FileReplaceError::Stage stage)
{
    try {
        ReplaceFile(file, content);
        return 1;
    } catch (const FileReplaceError& e) {
        return e.WhatFailed() == stage && !e.Replaced() && !e.Reason().isEmpty() ? 0 : 2;
    }
}

TEST_F(ReplaceFileTest, AWriteThatFailsHalfwayLeavesTheOldFileAndNoTemporaryOne)
{
    // The new content is larger than the limit; so is the old file, which was written before it.
    const QString file = Path("Velmar.ini");
    Put(file, old);
    int result;
    {
        FileSizeLimit limit(64);
        result = ExpectFailure(file, fresh, FileReplaceError::Stage::Write);
    }
    EXPECT_EQ(result, 0) << "1: reported as written, 2: wrong stage";
    EXPECT_EQ(Content(file), old);
    EXPECT_EQ(Files(dir.path()), QStringList{"Velmar.ini"});
}

TEST_F(ReplaceFileTest, WhereNoNewFileCanBeMadeNothingChanges)
{
    const QString locked = OldFileIn("locked", 0555);
    // A read-only folder (the file itself could be rewritten in place), and the longest name a
    // folder allows, which leaves no room for a new name beside it even for root.
    EXPECT_EQ(AsNobody([&] { return ExpectFailure(locked, fresh, FileReplaceError::Stage::Create); }), 0);
    EXPECT_EQ(Content(locked), old);
    Chmod(Path("locked"), 0700);

    const QString longest = Path(QString(255 - 4, 'v') + ".ini");
    Put(longest, old);
    EXPECT_EQ(ExpectFailure(longest, fresh, FileReplaceError::Stage::Create), 0);
    EXPECT_EQ(Content(longest), old);

    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    EXPECT_EQ(ExpectFailure(Path("folder"), fresh, FileReplaceError::Stage::Create), 0);
    EXPECT_EQ(ExpectFailure(QString(), fresh, FileReplaceError::Stage::Create), 0);
    EXPECT_EQ(Files(dir.path()), QStringList{QString(255 - 4, 'v') + ".ini"});
}

TEST_F(ReplaceFileTest, ARenameThatFailsRemovesTheNewFile)
{
    if (geteuid() != 0) GTEST_SKIP() << "needs root to give the file to another user";
    // In a shared folder (sticky, like /tmp) anyone may add a file but not replace another's.
    const QString file = OldFileIn("shared", 01777);
    EXPECT_EQ(AsNobody([&] { return ExpectFailure(file, fresh, FileReplaceError::Stage::Write); }), 0);
    EXPECT_EQ(Content(file), old);
    EXPECT_EQ(Files(Path("shared")), QStringList{"Velmar.ini"});
}

TEST_F(ReplaceFileTest, TheNewFileKeepsTheOldOnesPermissionsAndLink)
{
    const QString real = Path("real.ini");
    const QString link = Path("link.ini");
    Put(real, old);
    Chmod(real, 0640);
    ASSERT_TRUE(QFile::link(real, link));

    ReplaceFile(link, fresh);
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(Content(real), fresh);
    EXPECT_EQ(Mode(real), mode_t(0640));

    const QString created = Path("new.ini");
    ReplaceFile(created, "x");
    EXPECT_EQ(Content(created), "x");
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(Mode(created), mode_t(0666 & ~mask));
    EXPECT_EQ(Files(dir.path()), QStringList({"link.ini", "new.ini", "real.ini"}));
}

}  // namespace

#include "platform/ConfigPath.h"

#include <QDir>
#include <QFileInfo>

QString SettingsFilePath()
{
    QString folder = qEnvironmentVariable("XDG_CONFIG_HOME");
    // Relative values are to be ignored, so the file does not follow the current folder.
    if (folder.isEmpty() || QFileInfo(folder).isRelative()) folder = QDir::homePath() + QStringLiteral("/.config");
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("Velmar.ini"));
}

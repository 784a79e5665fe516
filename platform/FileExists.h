#pragma once

// Whether a name the player chose or the settings remember still stands for a plain file.

#include <QFileInfo>
#include <QString>

inline bool FileExists(const QString& name) { return !name.isEmpty() && QFileInfo(name).isFile(); }

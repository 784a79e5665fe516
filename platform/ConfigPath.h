#pragma once

#include <QString>

// The full path of the settings file "Velmar.ini": in $XDG_CONFIG_HOME when it
// names an absolute folder, else in ~/.config. The folder is created when it
// is missing; a folder that cannot be created shows later as a failed write.
QString SettingsFilePath();

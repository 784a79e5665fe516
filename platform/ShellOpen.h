#pragma once

// The shell's "open" for the about window's links. A link's target is text from a window
// description or typed by whoever edits it, so it is handed to the desktop only when it is a web
// page or an e-mail address: anything else (a local file, a program, a command line) is refused.

#include <QString>
#include <QUrl>

enum class TShellResult { Opened, Refused, Failed };

// The URL that ShellOpen would hand on, or an empty QUrl when the target is refused. Blanks around
// the target are dropped, as a shell does; only http and https with a host, and mailto with an
// address, pass.
QUrl ShellTarget(const QString& target);

// Opens target with the desktop's handler for its scheme. Refused targets go nowhere; Failed means
// the desktop had no handler or could not start it.
TShellResult ShellOpen(const QString& target);

#include "platform/ShellOpen.h"

#include <QDesktopServices>

QUrl ShellTarget(const QString& target)
{
    // Strict parsing refuses blanks and control characters inside the target, so nothing that
    // looks like a command line gets through.
    const QUrl url(target.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return {};
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        if (url.host().isEmpty()) return {};
        return url;
    }
    if (scheme == QLatin1String("mailto")) {
        if (url.path().isEmpty() || !url.path().contains(QLatin1Char('@'))) return {};
        return url;
    }
    return {};
}

TShellResult ShellOpen(const QString& target)
{
    const QUrl url = ShellTarget(target);
    if (url.isEmpty()) return TShellResult::Refused;
    return QDesktopServices::openUrl(url) ? TShellResult::Opened : TShellResult::Failed;
}

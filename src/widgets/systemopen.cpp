/*
 * Sends each open request to a replaceable function, or to the platform while that function is
 * empty.
 */
#include "systemopen.h"

#include <platform/platform.h>

namespace {
SystemOpener &opener()
{
    static SystemOpener fn;
    return fn;
}
} // namespace

bool openWithSystem(const QString &pathOrUrl, QString *why)
{
    // A replacement reports just success or failure, so why stays untouched.
    if (opener())
        return opener()(pathOrUrl);
    std::string reason;
    const bool started = platform::openWithSystem(pathOrUrl.toStdString(), &reason);
    if (!started && why)
        *why = QString::fromStdString(reason);
    return started;
}

void setSystemOpener(SystemOpener fn)
{
    opener() = std::move(fn);
}

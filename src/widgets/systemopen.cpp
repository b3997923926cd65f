#include "systemopen.h"

#include <platform/platform.h>

namespace {
SystemOpener &opener()
{
    static SystemOpener fn;
    return fn;
}
} // namespace

bool openWithSystem(const QString &pathOrUrl)
{
    if (opener())
        return opener()(pathOrUrl);
    return platform::openWithSystem(pathOrUrl.toStdString());
}

void setSystemOpener(SystemOpener fn)
{
    opener() = std::move(fn);
}

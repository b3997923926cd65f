#include "helpconst.h"

#include <startup/genv.h>

QString helpconst::TARGET_DIRECTORY()
{
    return genv.v__app__internal__ + QStringLiteral("/temp");
}

QString helpconst::PROJECT_SOURCE()
{
    return genv.v__app__internal__ + QStringLiteral("/temp/test.html");
}

/*
 * Supplies the paths of the temporary project, asking genv for its folder on each call, and builds
 * page heads. The charset lands inside a single-quoted attribute, so it must hold no quote.
 */
#include "helpconst.h"

#include <startup/genv.h>

QString helpconst::TARGET_DIRECTORY()
{
    return genv.helpProjectFolder();
}

QString helpconst::PROJECT_SOURCE()
{
    return genv.helpProjectFolder() + QStringLiteral("/test.html");
}

QByteArray helpconst::htmlFileStart(const QByteArray &charset, const QByteArray &moreHead)
{
    return QByteArrayLiteral("<html>\n<meta http-equiv='Content-Type' content='text/html; charset=") + charset
        + QByteArrayLiteral("'>\n<link rel='stylesheet' type='text/css' href='formate.css'>") + moreHead
        + QByteArrayLiteral("\n<body>");
}

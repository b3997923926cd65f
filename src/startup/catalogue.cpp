#include "catalogue.h"

#include "errors.h"
#include "genv.h"
#include "output.h"
#include "reports.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>

namespace {
MoCatalog &catalog()
{
    static MoCatalog c;
    return c;
}
} // namespace

QString _(const QString &key)
{
    return catalog().translate(key);
}

QString _(const char *key)
{
    return catalog().translate(QString::fromUtf8(key));
}

void installCatalog(MoCatalog c)
{
    catalog() = std::move(c);
}

const MoCatalog &installedCatalog()
{
    return catalog();
}

static QString translateFn(const QString &key)
{
    return _(key);
}

TranslateFn read_gzfile_to_memory(const QString &path)
{
    printLine(QStringLiteral("---> ") + path);
    printLine(path);
    QFileInfo info(path);
    if (!info.exists()) {
        printLine(QStringLiteral("Error: gzfile directory exists, but file could not found."));
        printLine(QStringLiteral("abort."));
        exitProcess(1);
    }
    if (!info.isFile()) {
        printLine(QStringLiteral("Error: gzfile is not a file."));
        printLine(QStringLiteral("abort."));
        exitProcess(1);
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw OSError(osErrorText(EACCES, path));
    const QByteArray data = f.readAll();
    const auto b = [&](int i) { return data.size() > i ? static_cast<unsigned char>(data.at(i)) : 0u; };
    MoCatalog cat;
    if (b(0) == 0x1F && b(1) == 0x8B && b(2) == 0x08) {
        cat = MoCatalog::parse(gunzip(data));
        printLine(QStringLiteral("packed"));
    } else if (b(0) == 0xDE && b(1) == 0x12 && b(2) == 0x04) {
        cat = MoCatalog::parse(data);
        printLine(QStringLiteral("not packed"));
    } else {
        printLine(QStringLiteral("Error: language mo file could not be load."));
        printLine(QStringLiteral("abort."));
        exitProcess(1);
    }
    installCatalog(std::move(cat));
    return translateFn;
}

TranslateFn handle_language(const QString &)
{
    try {
        return read_gzfile_to_memory(genv.v__app__locales);
    } catch (const KestromError &e) {
        printText(consoleErrorReport(QStringLiteral("Exception occur during handle language:"), e.typeName(),
                                     e.message(), e.file(), e.line(), QStringLiteral("llline : ")));
        exitProcess(EXIT_FAILURE);
    }
}

/*
 * Keeps one catalogue in a function-local static, which both forms of _ read and installCatalog()
 * replaces. handle_language() calls read_gzfile_to_memory(), which checks the path, tells the kind
 * from the bytes, parses, and installs last, so a parse that throws leaves the earlier catalogue
 * in place. Unusable paths and unknown kinds go straight to failStartup(), while errors thrown on
 * opening or parsing are reported by handle_language().
 */
#include "catalogue.h"

#include "errors.h"
#include "genv.h"
#include "output.h"
#include "reports.h"
#include "startupfailure.h"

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

// A TranslateFn needs one plain function, and _ is overloaded. Each call looks the key up afresh,
// so a pointer handed out earlier follows a later installCatalog().
static QString translateFn(const QString &key)
{
    return _(key);
}

CatalogueKind catalogueKind(const QByteArray &file)
{
    // Past the end b yields 0, which none of the tests below looks for, so an empty or two-byte
    // file comes out as Unknown without a read out of range.
    const auto b = [&](int i) { return file.size() > i ? static_cast<unsigned char>(file.at(i)) : 0u; };
    if (b(0) == 0x1F && b(1) == 0x8B && b(2) == 0x08)
        return CatalogueKind::Packed;
    if (b(0) == 0xDE && b(1) == 0x12 && b(2) == 0x04)
        return CatalogueKind::NotPacked;
    return CatalogueKind::Unknown;
}

MoCatalog parseCatalogueFile(const QByteArray &file, CatalogueKind kind)
{
    switch (kind) {
    case CatalogueKind::Packed: return MoCatalog::parse(gunzip(file));
    case CatalogueKind::NotPacked: return MoCatalog::parse(file);
    // Unknown leaves the switch and reaches the throw below.
    case CatalogueKind::Unknown: break;
    }
    throw ValueError(QStringLiteral("not a catalogue"));
}

bool isLanguageTag(const QString &language)
{
    if (language.isEmpty())
        return false;
    for (const QChar c : language) {
        // Compares plain ASCII ranges, since QChar's own letter test would also accept letters
        // such as "ä". "de_DE" passes; "../x" fails at its first dot.
        const char16_t u = c.unicode();
        const bool ok = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_'
            || u == '-';
        if (!ok)
            return false;
    }
    return true;
}

void exitCatalogueMissing()
{
    failStartup(QStringLiteral("Error: gzfile directory exists, but file could not found.\nabort.\n"),
                genv.v__app__internal__, StartupFix::Installation);
}

TranslateFn read_gzfile_to_memory(const QString &path)
{
    printLine(QStringLiteral("---> ") + path);
    printLine(path);
    QFileInfo info(path);
    // Tested before isFile(), which is false for a missing path too and would give it the wrong
    // report.
    if (!info.exists())
        exitCatalogueMissing();
    if (!info.isFile()) {
        failStartup(QStringLiteral("Error: gzfile is not a file.\nabort.\n"), genv.v__app__internal__,
                    StartupFix::Installation);
    }
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw OSError(osErrorText(EACCES, path));
    const QByteArray data = f.readAll();
    const CatalogueKind kind = catalogueKind(data);
    if (kind == CatalogueKind::Unknown) {
        failStartup(QStringLiteral("Error: language mo file could not be load.\nabort.\n"), genv.v__app__internal__,
                    StartupFix::Installation);
    }
    MoCatalog cat = parseCatalogueFile(data, kind);
    // Printed after the parse, so this line in the output means that the catalogue was read
    // successfully.
    printLine(kind == CatalogueKind::Packed ? QStringLiteral("packed") : QStringLiteral("not packed"));
    installCatalog(std::move(cat));
    return translateFn;
}

TranslateFn handle_language(const QString &)
{
    try {
        return read_gzfile_to_memory(genv.v__app__locales);
    } catch (const KestromError &e) {
        failStartup(consoleErrorReport(QStringLiteral("Exception occur during handle language:"), e.typeName(),
                                       e.message(), e.file(), e.line(), QStringLiteral("llline : ")),
                    genv.v__app__internal__, StartupFix::Installation);
    }
}

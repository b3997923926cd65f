// Any bytes as a Doxyfile on disk, read as the Doxygen mode reads it: the
// encoding chosen by the reader (UTF-8, else ISO-8859-1), the keys checked
// against the shipped catalogue's list. The reading ends in one of its
// three ways and the line count never runs backwards.
#include "writefile.h"

#include "parsetoend.h"

#include <helpdoc/interpreter_doxygen.h>
#include <startup/catalogue.h>
#include <startup/errors.h>
#include <startup/genv.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("KESTROM_BATCH", "1");
    QFile gz(QStringLiteral(KESTROM_BUILD_DIR "/_internal/locales/en_us/LC_MESSAGES/kestrom.mo.gz"));
    if (!gz.open(QIODevice::ReadOnly))
        std::abort();
    const QByteArray bytes = gz.readAll();
    installCatalog(parseCatalogueFile(bytes, catalogueKind(bytes)));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/Doxyfile");
    writeInput(path, QByteArray(reinterpret_cast<const char *>(data), int(size)));
    interpreter_DoxyGen reader(path);
    parseToEnd(reader);
    if (genv.line_row < 1)
        std::abort();
    return 0;
}

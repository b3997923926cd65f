// Any text as the value of the catalogue's tables: the Doxyfile tables
// (doxyfile_content, its warnings), the accepted Doxygen keys (doxytoken)
// and the locales flag list (moped_list) are read or rejected with a
// ValueError, never a crash or a hang.
#include <helpdoc/doxyfilereader.h>
#include <startup/catalogue.h>
#include <startup/defaultdoxyfile.h>
#include <startup/errors.h>
#include <startup/guistartup.h>

#include <cstdint>
#include <cstdlib>

namespace {

void doxyfileTables(const QString &text)
{
    try {
        const QVector<DoxyPair> content = parseDoxyTable(text, QStringLiteral("doxyfile_content"));
        const QString file = defaultDoxyfileText(content, content, QStringLiteral("#----"));
        // Every setting line, in table order (searched onwards, not from the start).
        int at = 0;
        for (const DoxyPair &p : content) {
            if (p.name.size() < 2)
                continue;
            const QString line = doxyfileLine(p);
            at = file.indexOf(line, at);
            if (at < 0)
                std::abort();
            at += line.size();
        }
        (void)encodeDoxyfile(file);
    } catch (const ValueError &) {
    }
}

void acceptedKeys(const QString &text)
{
    MoCatalog catalog;
    catalog.insert(QStringLiteral("doxytoken"), text);
    installCatalog(catalog);
    try {
        (void)isAcceptedDoxygenKey(QStringLiteral("PROJECT_NAME"));
        (void)isAcceptedDoxygenKey(text.left(40));
    } catch (const ValueError &) {
    }
}

void flagList(const QString &text)
{
    try {
        for (const QStringList &flag : guistartup::parseFlagList(text, QStringLiteral("http://cdn")))
            if (flag.size() < 2)
                std::abort();
    } catch (const ValueError &) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    doxyfileTables(text);
    acceptedKeys(text);
    flagList(text);
    return 0;
}

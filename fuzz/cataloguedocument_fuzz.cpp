// Any bytes as a catalogue opened in the catalogue editor, once as a .mo
// and once as a .po file: loaded or refused with an error, saved untouched
// as the same bytes, then one translation edited, saved and loaded again:
// the edit is there and every other entry is as it was. A .po file also
// compiles to a .mo file that the editor reads, or is refused unwritten.
#include "writefile.h"

#include <locales/cataloguedocument.h>
#include <startup/errors.h>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

QByteArray contents(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        std::abort();
    return f.readAll();
}

// The entries as a .mo file holds them, in no particular order: a .mo file
// is written sorted.
std::vector<std::pair<QByteArray, QByteArray>> entries(const CatalogueDocument &doc)
{
    std::vector<std::pair<QByteArray, QByteArray>> all;
    for (const MoEntry &e : doc.catalogue().entries)
        all.emplace_back(e.original, e.translation);
    std::sort(all.begin(), all.end());
    return all;
}

void loadEditSave(const QString &path, const QByteArray &bytes)
{
    writeInput(path, bytes);
    CatalogueDocument doc;
    try {
        doc.load(path);
    } catch (const ValueError &) {
        return;
    }
    doc.save();
    if (doc.isModified() || contents(path) != bytes)
        std::abort();

    const int entry = !doc.listed().isEmpty() ? doc.listed().first() : doc.headerEntry();
    if (entry < 0)
        return;
    // The text as shown, given back, is no edit.
    doc.setForm(entry, 0, doc.forms(entry).at(0));
    if (doc.isModified())
        std::abort();
    const QString text = QStringLiteral("An edited translation");
    try {
        doc.setForm(entry, 0, text);
    } catch (const ValueError &) {
        // Refused, the catalogue is as it was.
        if (doc.isModified())
            std::abort();
        return;
    }
    // A catalogue shown read-only takes no edit.
    if (!doc.readOnlyReason().isEmpty() && doc.isModified())
        std::abort();
    (void)doc.problems();
    const auto expected = entries(doc);
    doc.save();
    if (doc.isModified())
        std::abort();

    CatalogueDocument again;
    again.load(path);
    if (entries(again) != expected || again.listed().size() != doc.listed().size())
        std::abort();
    if (doc.isSource()) {
        const QString compiled = path + QStringLiteral(".mo");
        QFile::remove(compiled);
        try {
            again.compileTo(compiled);
        } catch (const ValueError &) {
            // Refused as msgfmt refuses it (a key defined twice): nothing written.
            if (QFile::exists(compiled))
                std::abort();
            return;
        }
        CatalogueDocument mo;
        mo.load(compiled);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    loadEditSave(dir.filePath(QStringLiteral("catalogue.mo")), bytes);
    loadEditSave(dir.filePath(QStringLiteral("catalogue.po")), bytes);
    return 0;
}

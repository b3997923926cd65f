// Any bytes as the catalogue file, loaded as the program loads it: chosen
// by its first bytes, inflated up to the 512 MB cap when packed, parsed.
// A catalogue or a ValueError, never a crash, a hang or an out-of-bounds
// read.
#include <startup/catalogue.h>
#include <startup/errors.h>
#include <startup/mocatalog.h>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    try {
        const MoCatalog cat = MoCatalog::parse(bytes);
        (void)cat.translate(QStringLiteral("Close"));
    } catch (const ValueError &) {
    }
    const CatalogueKind kind = catalogueKind(bytes);
    if (kind == CatalogueKind::Unknown)
        return 0;
    try {
        (void)parseCatalogueFile(bytes, kind).translate(QStringLiteral("Close"));
    } catch (const ValueError &) {
    }
    return 0;
}

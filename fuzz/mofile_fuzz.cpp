// Any bytes through the one .mo reader and both of its callers: the program's
// catalogue as it is loaded (chosen by its first bytes, inflated when packed),
// and the editor's catalogue, which must write what it read so that reading
// it again gives the same entries and writing that the same bytes. A result
// or a ValueError, never a crash, a hang or an out-of-bounds read.
#include <locales/mocatalogue.h>
#include <startup/catalogue.h>
#include <startup/errors.h>
#include <startup/mocatalog.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <tuple>
#include <vector>

namespace {
void roundTrip(const QByteArray &bytes)
{
    MoCatalogue first;
    try {
        first = MoCatalogue::read(bytes);
    } catch (const ValueError &) {
        return;
    }
    const QByteArray written = first.write();
    if (written != bytes)
        (void)first.repairs(bytes);
    const MoCatalogue second = MoCatalogue::read(written);
    if (second.bigEndian != first.bigEndian || second.revision != first.revision
        || second.hashTable() != first.hashTable() || second.entries.size() != first.entries.size())
        std::abort();
    // The writer sorts the static entries; every entry must still be there.
    const auto sorted = [](const MoCatalogue &cat) {
        std::vector<std::tuple<bool, QByteArray, QByteArray>> all;
        for (const MoEntry &e : cat.entries)
            all.emplace_back(e.systemDependent, e.original, e.translation);
        std::sort(all.begin(), all.end());
        return all;
    };
    if (sorted(first) != sorted(second))
        std::abort();
    if (second.write() != written)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    // As the program loads its catalogue; any other first bytes, parsed as they are.
    const CatalogueKind kind = catalogueKind(bytes);
    try {
        const MoCatalog cat = kind == CatalogueKind::Unknown ? MoCatalog::parse(bytes) : parseCatalogueFile(bytes, kind);
        (void)cat.translate(QStringLiteral("Close"));
    } catch (const ValueError &) {
    }
    roundTrip(bytes);
    return 0;
}

// Any bytes in: a catalogue or a ValueError. A catalogue that was read is
// written, read again, and must give the same entries and the same bytes.
#include <locales/mocatalogue.h>
#include <startup/errors.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    MoCatalogue first;
    try {
        first = MoCatalogue::read(bytes);
    } catch (const ValueError &) {
        return 0;
    }
    const QByteArray written = first.write();
    const MoCatalogue second = MoCatalogue::read(written);
    if (second.bigEndian != first.bigEndian || second.hashTable != first.hashTable
        || second.entries.size() != first.entries.size())
        std::abort();
    // The writer sorts; every entry must still be there with its translation.
    for (const MoEntry &e : first.entries) {
        bool found = false;
        for (const MoEntry &f : second.entries)
            found = found || (f.original == e.original && f.translation == e.translation);
        if (!found)
            std::abort();
    }
    if (second.write() != written)
        std::abort();
    return 0;
}

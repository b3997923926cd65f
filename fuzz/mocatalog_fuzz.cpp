// Any bytes in, as a plain or a gzipped catalogue: a catalogue or a
// ValueError, never a crash, a hang or an out-of-bounds read.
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
    try {
        (void)MoCatalog::parse(gunzip(bytes, 16 * 1024 * 1024));
    } catch (const ValueError &) {
    }
    return 0;
}

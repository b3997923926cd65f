// Any text in: either a document or a ConfigParseError, and a written
// document must read back to itself.
#include <startup/errors.h>
#include <startup/inidocument.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), int(size));
    try {
        IniDocument doc = IniDocument::parse(text);
        const QString written = doc.toString();
        if (IniDocument::parse(written).toString() != written)
            std::abort();
        for (const QString &s : doc.sections()) {
            for (const QString &k : doc.keys(s)) {
                // Keys match without regard to case wherever case maps both ways.
                const QString upper = k.toUpper();
                (void)doc.value(s, upper.toLower() == k ? upper : k);
            }
        }
    } catch (const ConfigParseError &) {
    }
    return 0;
}

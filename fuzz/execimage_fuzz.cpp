// Any bytes as a cached program image (--exec): the marshal load and the
// checks that it is one code object and nothing more end in a report, never
// a crash. Nothing is run: a crafted code object may do anything.
#include <translators/scriptrunner.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ScriptReport r = scriptrunner::checkImage(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    if (r.kind != ScriptReport::Kind::None && r.kind != ScriptReport::Kind::BadImage)
        std::abort();
    if (!r.ok() && r.type.isEmpty())
        std::abort();
    return 0;
}

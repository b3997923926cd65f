// Any bytes as a Doxyfile: the reading ends in one of its three ways (a
// return, the end of the data, an unknown key), only accepted keys get
// values, and the reports' line count never runs backwards.
#include "parsetoend.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), int(size));
    CheckingHooks checking;
    DoxyfileReader reader(text, checking.hooks);
    parseToEnd(reader);
    return 0;
}

// Any bytes as a Doxyfile: the reading ends in one of its three ways (a
// return, the end of the data, an unknown key), only accepted keys get
// values, and the line count never runs backwards.
#include "parsetoend.h"

#include <helpdoc/doxyfilereader.h>
#include <startup/errors.h>
#include <startup/genv.h>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromLatin1(reinterpret_cast<const char *>(data), int(size));
    const auto accepted = [](const QString &key) { return !key.isEmpty() && key == key.toUpper(); };
    int lastRow = 1;
    const auto rowCheck = [&lastRow]() {
        if (genv.line_row < lastRow)
            std::abort();
        lastRow = genv.line_row;
    };
    DoxyfileReaderHooks hooks;
    hooks.isAccepted = accepted;
    hooks.apply = [&](const QString &key, const QString &) {
        if (!accepted(key))
            std::abort();
        rowCheck();
    };
    hooks.unexpectedToken = [&](const QString &) { rowCheck(); };
    hooks.unexpectedChar = [&](const QString &) { rowCheck(); };
    hooks.trace = [](const QString &) {};
    DoxyfileReader reader(text, hooks);
    parseToEnd(reader);
    return 0;
}

// The Doxyfile targets' shared parts: hooks that check what the reader hands
// on, and the ending: a parse may stop with a report, but a report that
// names nothing is a finding.
#pragma once

#include <helpdoc/doxyfilereader.h>
#include <startup/errors.h>
#include <startup/genv.h>

#include <cstdlib>

// Only accepted keys get values, each naming a line; reports never run
// backwards within a file (values appended to with "+=" come when the
// reading ends, with the line of their key). Not to be copied: the hooks
// point into it.
struct CheckingHooks
{
    int lastRow = 1;
    DoxyfileReaderHooks hooks;

    static bool accepted(const QString &key) { return !key.isEmpty() && key == key.toUpper(); }

    CheckingHooks()
    {
        hooks.isAccepted = accepted;
        hooks.apply = [](const QString &key, const QString &) {
            if (!accepted(key) || genv.line_row < 1)
                std::abort();
        };
        hooks.unexpectedToken = [this](const QString &) { rowCheck(); };
        hooks.unexpectedChar = [this](const QString &) { rowCheck(); };
        hooks.trace = [](const QString &) {};
    }
    CheckingHooks(const CheckingHooks &) = delete;
    CheckingHooks &operator=(const CheckingHooks &) = delete;

    void rowCheck()
    {
        if (genv.line_row < lastRow)
            std::abort();
        lastRow = genv.line_row;
    }
};

template<typename Reader>
void parseToEnd(Reader &reader)
{
    try {
        reader.parse();
    } catch (const ENoParserError &) {
    } catch (const EInvalidParserError &e) {
        if (e.message().isEmpty())
            std::abort();
    }
}

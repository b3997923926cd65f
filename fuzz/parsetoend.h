// The Doxyfile targets' shared ending: a parse may stop with a report, but a
// report that names nothing is a finding.
#pragma once

#include <startup/errors.h>

#include <cstdlib>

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

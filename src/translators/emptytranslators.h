#pragma once
// Translators of the languages that are read but not yet translated: each
// reads its file and its parse() does nothing, so a following run() has an
// empty program.
#include "interpreterbase.h"

#define KESTROM_EMPTY_TRANSLATOR(Name)                                                        \
    class Name : public interpreter_base                                                      \
    {                                                                                         \
    public:                                                                                   \
        explicit Name(const QString &file_name) : interpreter_base(file_name) {}              \
        Name(const QString &file_name, FromText source)                                       \
            : interpreter_base(file_name, std::move(source)) {}                               \
        void parse() override { token_str.clear(); }                                          \
    };

KESTROM_EMPTY_TRANSLATOR(interpreter_Python)
KESTROM_EMPTY_TRANSLATOR(interpreter_Java)
KESTROM_EMPTY_TRANSLATOR(interpreter_JavaScript)
KESTROM_EMPTY_TRANSLATOR(interpreter_ISOC)
KESTROM_EMPTY_TRANSLATOR(interpreter_C64)

#undef KESTROM_EMPTY_TRANSLATOR

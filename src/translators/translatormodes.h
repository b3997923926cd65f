#pragma once
// The command-line modes of the translators: --dbase, --pascal and --exec.
// Each mode object's constructor does the whole work of its mode.
#include "interpreterdbase.h"

#include <QString>

#include <memory>

// Registers the three modes with the command line.
void registerTranslatorModes();

// The dBase mode object: the translator created for the file.
class dBaseDSL
{
public:
    explicit dBaseDSL(const QString &file_name);
    std::unique_ptr<interpreter_dBase> parser;
};

// --dbase: reads, translates (header mode on, falling back to a plain
// program) and runs the file. Failures are shown in the exception dialog;
// succeeded() tells whether the program ran.
class parserDBasePoint
{
public:
    explicit parserDBasePoint(const QString &file_name);
    bool succeeded() const { return m_ok; }

private:
    bool m_ok = false;
};

// --pascal: checks the file; the reports are shown as dialogs.
class parserPascalPoint
{
public:
    explicit parserPascalPoint(const QString &file_name);
    bool succeeded() const { return m_ok; }

private:
    bool m_ok = false;
};

// --exec: runs a compiled program image from the cache. A file that cannot
// be read throws OSError; an image whose tag is missing, names another
// interpreter or does not match its bytes, or bytes that are no image,
// ValueError; an error the
// program raises is thrown as ZeroDivisionError, OSError or ValueError by
// its family, otherwise as ScriptError (its traceback goes to standard
// error first).
class parserBinary
{
public:
    explicit parserBinary(const QString &file_name);
};

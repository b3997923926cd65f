#pragma once
// The door to the embedded Python interpreter: the only unit that speaks
// Python. Callers hand in program text or a compiled image and get back a
// report; nothing here shows UI. The interpreter starts once per process,
// on first use, and its __main__ namespace is the program namespace where
// DOSConsole, DOSConsoleWindow, dbase_TForm and print are visible.
#include <QByteArray>
#include <QString>

struct InterpreterTag;

struct ScriptReport
{
    enum class Kind {
        None,     // it worked
        Compile,  // the text does not compile
        Run,      // the program raised
        BadImage, // the bytes are not a compiled program image
        Cache     // the cache file or its directory could not be written or read
    };
    // The error's family by its base class, which decides how the command
    // line reports it (FileNotFoundError is an OSError, and so on).
    enum class Family { Other, ZeroDivision, OS, Value };

    Kind kind = Kind::None;
    Family family = Family::Other;
    QString type;      // the exception's type name ("SyntaxError", "OSError", ...)
    QString message;   // its text
    QString file;      // where it arose in the program (the cache file), if known
    int line = 0;
    QString traceback; // the full formatted report, chain of calls included

    bool ok() const { return kind == Kind::None; }
    // The text for the exception dialog: the traceback, or "type: message".
    QString text() const;
};

namespace scriptrunner {

// Compiles text with fileName as the program's file name; on success image
// holds the marshalled code object.
ScriptReport compileImage(const QString &text, const QString &fileName, QByteArray &image);

// Decodes image (a marshalled code object, nothing before or after) and
// executes it in the program namespace. While it runs, the workbench keeps
// repainting and the program can be stopped (see RunWatch); stopped, it
// ends with a KeyboardInterrupt report. A run inside a run is refused.
ScriptReport executeImage(const QByteArray &image);

// The checks of executeImage without running anything: None, or BadImage.
ScriptReport checkImage(const QByteArray &image);

// The runner's steps: make the cache directory, compile, write the cache
// file with its tag, read it back, check it and execute it. Text whose
// compile would take more memory than the process can have is refused with
// a MemoryError report.
ScriptReport compileCacheAndRun(const QString &text, const QString &cachePath);

// The magic number and version of the embedded interpreter.
InterpreterTag interpreterTag();

// Evaluates a Python expression in the program namespace and returns its
// str(); for tests and diagnostics.
QString evaluate(const QString &expression, ScriptReport *report = nullptr);

} // namespace scriptrunner

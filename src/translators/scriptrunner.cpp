// The only unit that includes pybind11 or Python headers. Python's headers
// must come before Qt's: Qt defines "slots" as a macro, Python uses the word.
#include <pybind11/embed.h>

#include "scriptrunner.h"

#include "dbaseform.h"
#include <widgets/dosconsole.h>
#include <widgets/dosconsolewindow.h>
#include "fileio.h"
#include "marshalsizes.h"
#include "programimage.h"
#include "runwatch.h"

#include <platform/platform.h>
#include <startup/dialogs.h>
#include <startup/errors.h>

#include <QFileInfo>

#include <csignal>
#include <memory>
#ifndef _WIN32
#include <pthread.h>
#endif

namespace py = pybind11;

namespace pybind11::detail {
template <>
struct type_caster<QString>
{
    PYBIND11_TYPE_CASTER(QString, const_name("str"));

    bool load(handle src, bool)
    {
        if (!src || !PyUnicode_Check(src.ptr()))
            return false;
        Py_ssize_t size = 0;
        const char *data = PyUnicode_AsUTF8AndSize(src.ptr(), &size);
        if (!data) {
            PyErr_Clear();
            return false;
        }
        value = QString::fromUtf8(data, static_cast<int>(size));
        return true;
    }

    static handle cast(const QString &s, return_value_policy, handle)
    {
        const QByteArray utf8 = s.toUtf8();
        return PyUnicode_DecodeUTF8(utf8.constData(), utf8.size(), "replace");
    }
};
} // namespace pybind11::detail

PYBIND11_EMBEDDED_MODULE(kestrom_host, m)
{
    // The window belongs to its console; Python only borrows it.
    py::class_<DOSConsoleWindow, std::unique_ptr<DOSConsoleWindow, py::nodelete>>(m, "DOSConsoleWindow")
        .def("gotoxy", &DOSConsoleWindow::gotoxy, py::arg("x"), py::arg("y"))
        .def("print_line", &DOSConsoleWindow::print_line, py::arg("text"))
        .def("setcolor", &DOSConsoleWindow::setcolor, py::arg("foreground"), py::arg("background"))
        .def("get_char_dimensions",
             [](const DOSConsoleWindow &w, const QString &c) {
                 const QSize s = w.get_char_dimensions(c);
                 return py::make_tuple(s.width(), s.height());
             })
        .def("append", [](DOSConsoleWindow &w, const QString &text) { w.append(text); })
        .def("toPlainText", [](DOSConsoleWindow &w) { w.flushRedraw(); return w.toPlainText(); })
        .def("screen_lines", [](const DOSConsoleWindow &w) {
            py::list out;
            for (const QString &line : w.screenLines())
                out.append(py::cast(line));
            return out;
        })
        .def_property_readonly("cols", [](const DOSConsoleWindow &w) { return w.cols; })
        .def_property_readonly("rows", [](const DOSConsoleWindow &w) { return w.rows; })
        .def_readwrite("current_x", &DOSConsoleWindow::current_x)
        .def_readwrite("current_y", &DOSConsoleWindow::current_y)
        .def_readwrite("fg_color", &DOSConsoleWindow::fg_color)
        .def_readwrite("bg_color", &DOSConsoleWindow::bg_color);

    // The console of a running program carries its Stop button; waiting in
    // its modal loop, the program runs no bytecode and cannot be stopped.
    const auto consoleExec = [](DOSConsole &c) {
        if (RunWatch *watch = RunWatch::current(); watch && watch->stopRequested()) {
            PyErr_SetNone(PyExc_KeyboardInterrupt);
            throw py::error_already_set();
        }
        RunWatch::Pause pause;
        return c.exec_();
    };
    py::class_<DOSConsole>(m, "DOSConsole")
        .def(py::init([](const py::object &) {
                 isApplicationInit();
                 auto *console = new DOSConsole();
                 if (RunWatch *watch = RunWatch::current())
                     watch->attachConsole(console);
                 return console;
             }),
             py::arg("parent") = py::none())
        .def_property_readonly("win", [](DOSConsole &c) { return c.win; }, py::return_value_policy::reference_internal)
        .def("exec_", consoleExec)
        .def("exec", consoleExec)
        .def("btn_close_clicked", &DOSConsole::btn_close_clicked)
        .def("setWindowTitle", [](DOSConsole &c, const QString &t) { c.setWindowTitle(t); });

    // The interpreter's handler of the tick signal while a watched program runs.
    m.def("_watch_tick", [](const py::object &, const py::object &) {
        if (RunWatch *watch = RunWatch::current(); watch && watch->tick()) {
            PyErr_SetNone(PyExc_KeyboardInterrupt);
            throw py::error_already_set();
        }
    });

    py::class_<dbase_TForm>(m, "dbase_TForm", py::dynamic_attr())
        .def(py::init([](const py::object &) {
                 isApplicationInit();
                 return new dbase_TForm();
             }),
             py::arg("parent") = py::none())
        .def("setWindowTitle", [](dbase_TForm &f, const QString &t) { f.setWindowTitle(t); })
        .def("windowTitle", [](const dbase_TForm &f) { return f.windowTitle(); })
        .def("readModal", &dbase_TForm::readModal)
        .def("op_en", &dbase_TForm::op_en)
        .def("close", [](dbase_TForm &f) { f.close(); });
}

QString ScriptReport::text() const
{
    if (!traceback.isEmpty())
        return traceback;
    return type + QStringLiteral(": ") + message;
}

namespace {

using Kind = ScriptReport::Kind;

QString str(const py::handle &h)
{
    return py::str(h).cast<QString>();
}

void startInterpreter()
{
    static bool started = false;
    if (started)
        return;
    // Ctrl+C must end the program as usual, not wait for Python bytecode;
    // and the working directory stays off sys.path, so a stray traceback.py
    // there cannot stand in for the standard module.
    if (!Py_IsInitialized())
        py::initialize_interpreter(false, 0, nullptr, false);
    started = true;
    py::module_ sys = py::module_::import("sys");
    // Program output must interleave with the host's own lines.
    for (const char *stream : {"stdout", "stderr"}) {
        py::object s = sys.attr(stream);
        if (!s.is_none() && py::hasattr(s, "reconfigure"))
            s.attr("reconfigure")(py::arg("line_buffering") = true);
    }
    // Importing the signal module takes SIGINT over; outside a watched run
    // Ctrl+C is to end the process, as it did before.
    py::module_ signal = py::module_::import("signal");
    signal.attr("signal")(SIGINT, signal.attr("SIG_DFL"));
    py::dict ns = py::module_::import("__main__").attr("__dict__");
    py::module_ host = py::module_::import("kestrom_host");
    for (const char *name : {"DOSConsole", "DOSConsoleWindow", "dbase_TForm"})
        ns[name] = host.attr(name);
}

void flushPythonOutput()
{
    for (const char *stream : {"stdout", "stderr"}) {
        PyObject *s = PySys_GetObject(stream);
        if (!s || s == Py_None)
            continue;
        PyObject *r = PyObject_CallMethod(s, "flush", nullptr);
        if (r)
            Py_DECREF(r);
        else
            PyErr_Clear();
    }
}

// Type, text, where and the formatted chain of calls of a Python error.
void describePythonError(py::error_already_set &e, ScriptReport &r)
{
    // Errors raised inside the interpreter's C code may come without a
    // traceback or even a value object.
    const auto orNone = [](const py::object &o) { return o ? o : py::object(py::none()); };
    const py::object type = orNone(e.type());
    const py::object value = orNone(e.value());
    const py::object trace = orNone(e.trace());
    r.type = type.is_none() ? QStringLiteral("Exception") : str(type.attr("__name__"));
    r.message = value.is_none() ? QString() : str(value);
    try {
        const py::module_ builtins = py::module_::import("builtins");
        if (py::isinstance(value, builtins.attr("ZeroDivisionError")))
            r.family = ScriptReport::Family::ZeroDivision;
        else if (py::isinstance(value, builtins.attr("OSError")))
            r.family = ScriptReport::Family::OS;
        else if (py::isinstance(value, builtins.attr("ValueError")))
            r.family = ScriptReport::Family::Value;
        py::module_ tb = py::module_::import("traceback");
        r.traceback = str(py::str("").attr("join")(tb.attr("format_exception")(type, value, trace)));
        if (py::isinstance(value, py::module_::import("builtins").attr("SyntaxError"))) {
            r.file = str(value.attr("filename"));
            const py::object line = value.attr("lineno");
            r.line = line.is_none() ? 0 : line.cast<int>();
        } else if (!trace.is_none()) {
            py::list frames = tb.attr("extract_tb")(trace);
            if (!frames.empty()) {
                py::object last = frames[frames.size() - 1];
                r.file = str(last.attr("filename"));
                r.line = last.attr("lineno").cast<int>();
            }
        }
    } catch (const std::exception &) {
        // Formatting failed: the type and text alone still say what happened.
        r.traceback = r.type + QStringLiteral(": ") + r.message;
    }
}

// Runs one stage sequence; every failure, Python's or ours, becomes the
// report of the stage it happened in. This is the one place that catches.
template <typename Fn>
ScriptReport guarded(Kind &stage, Fn &&fn)
{
    ScriptReport r;
    try {
        startInterpreter();
        fn();
    } catch (py::error_already_set &e) {
        r.kind = stage;
        describePythonError(e, r);
    } catch (const KestromError &e) {
        r.kind = stage;
        r.type = e.typeName();
        r.message = e.message();
    } catch (const std::exception &e) {
        r.kind = stage;
        r.type = QStringLiteral("RuntimeError");
        r.message = QString::fromLocal8Bit(e.what());
    }
    if (Py_IsInitialized())
        flushPythonOutput();
    return r;
}

py::dict programNamespace()
{
    return py::module_::import("__main__").attr("__dict__");
}

// What compiling takes, measured with the translators' output: the syntax
// tree and the code of one large function, about 125 bytes per byte of text.
constexpr qint64 kCompileBytesPerTextByte = 130;

// A program whose compile would exhaust memory is refused before the system
// ends the whole process for it.
void checkCompileMemory(qint64 textBytes)
{
    const qint64 needed = textBytes * kCompileBytesPerTextByte;
    const qint64 available = platform::availableMemory();
    if (available < 0 || needed <= available)
        return;
    const auto mb = [](qint64 bytes) { return QString::number((bytes + (1 << 20) - 1) >> 20); };
    throw ScriptError(QStringLiteral("MemoryError"),
                      QStringLiteral("The program is too large for the interpreter: compiling its %1 MB of "
                                     "generated text needs about %2 MB of memory, and %3 MB are available.")
                          .arg(mb(textBytes), mb(needed), mb(available)));
}

QByteArray compileToBytes(const QString &text, const QString &fileName)
{
    const QByteArray utf8 = text.toUtf8();
    checkCompileMemory(utf8.size());
    py::module_ builtins = py::module_::import("builtins");
    const py::str source(utf8.constData(), size_t(utf8.size()));
    py::object code = builtins.attr("compile")(source, fileName, "exec", 0, true);
    py::bytes image = py::module_::import("marshal").attr("dumps")(code);
    const std::string bytes = image;
    return QByteArray(bytes.data(), static_cast<int>(bytes.size()));
}

// The code object of an image, after the checks that it is one and nothing more.
py::object loadImage(const QByteArray &image)
{
    // The reader allocates what a length field says before reading: the
    // sizes are checked against the data first.
    checkMarshalSizes(image);
    py::object stream = py::module_::import("io").attr("BytesIO")(py::bytes(image.constData(), image.size()));
    py::object code = py::module_::import("marshal").attr("load")(stream);
    if (!py::isinstance(code, py::module_::import("types").attr("CodeType")))
        throw ValueError(QStringLiteral("the data is a marshalled %1, not a compiled program")
                             .arg(str(code.get_type().attr("__name__"))));
    if (stream.attr("tell")().cast<qint64>() != image.size())
        throw ValueError(QStringLiteral("unexpected data after the compiled program"));
    return code;
}

// The tick reaches the interpreter as a signal, which makes it call the
// handler that WatchedRun installs between two bytecodes of the program's
// thread. (A call queued with Py_AddPendingCall from another thread waits
// until the interpreter lock changes hands, a thread switch every time.)
#ifdef _WIN32
// Here the interpreter takes a signal raised from any thread.
const int kTickSignal = SIGBREAK;

void requestTick()
{
    PyErr_SetInterruptEx(kTickSignal);
}

void rememberProgramThread() {}
#else
// Here it looks for signals only when one reaches its main thread, so the
// tick is sent there.
const int kTickSignal = SIGUSR2;
pthread_t g_programThread;

void requestTick()
{
    pthread_kill(g_programThread, kTickSignal);
}

void rememberProgramThread()
{
    g_programThread = pthread_self();
}
#endif

// A run under a watch. While it lasts, the tick signal's handler is the
// watch's tick; SIGINT is the watch's own, so an interrupt from the terminal
// and a tick are told apart.
class WatchedRun
{
public:
    WatchedRun()
    {
        rememberProgramThread();
        py::module_ signal = py::module_::import("signal");
        m_previous = signal.attr("signal")(kTickSignal, py::module_::import("kestrom_host").attr("_watch_tick"));
        m_watch = std::make_unique<RunWatch>(&requestTick);
    }
    ~WatchedRun()
    {
        m_watch.reset();
        // A tick that came at the very end is taken now, not by the handler
        // that comes back.
        if (PyErr_CheckSignals() != 0)
            PyErr_Clear();
        try {
            py::module_ signal = py::module_::import("signal");
            signal.attr("signal")(kTickSignal, m_previous.is_none() ? signal.attr("SIG_DFL") : m_previous);
        } catch (py::error_already_set &) {
            // Only the main thread may set handlers, and it did so above.
        }
    }

private:
    py::object m_previous;
    std::unique_ptr<RunWatch> m_watch;
};

// Loads and runs an image, moving stage from BadImage to Run.
void runImage(const QByteArray &image, Kind &stage)
{
    stage = Kind::BadImage;
    py::object code = loadImage(image);
    stage = Kind::Run;
    if (RunWatch::current())
        throw RuntimeError(QStringLiteral("A program is already running."));
    const WatchedRun watched;
    py::module_::import("builtins").attr("exec")(code, programNamespace());
}

} // namespace

namespace scriptrunner {

ScriptReport compileImage(const QString &text, const QString &fileName, QByteArray &image)
{
    Kind stage = Kind::Compile;
    return guarded(stage, [&]() { image = compileToBytes(text, fileName); });
}

ScriptReport executeImage(const QByteArray &image)
{
    Kind stage = Kind::BadImage;
    return guarded(stage, [&]() { runImage(image, stage); });
}

ScriptReport checkImage(const QByteArray &image)
{
    Kind stage = Kind::BadImage;
    return guarded(stage, [&]() { loadImage(image); });
}

ScriptReport compileCacheAndRun(const QString &text, const QString &cachePath)
{
    Kind stage = Kind::Cache;
    return guarded(stage, [&]() {
        makeDirectories(QFileInfo(cachePath).absolutePath());
        stage = Kind::Compile;
        const QByteArray image = compileToBytes(text, cachePath);
        stage = Kind::Cache;
        saveProgramImage(cachePath, image);
        const QByteArray back = loadProgramImage(cachePath);
        runImage(back, stage);
    });
}

InterpreterTag interpreterTag()
{
    static const InterpreterTag tag = []() {
        InterpreterTag t;
        Kind stage = Kind::Run;
        const ScriptReport r = guarded(stage, [&t]() {
            const long magic = PyImport_GetMagicNumber();
            if (magic == -1)
                throw py::error_already_set();
            for (int i = 0; i < 4; ++i)
                t.magic.append(char((magic >> (8 * i)) & 0xff));
            t.version = QString::fromUtf8(Py_GetVersion()).section(QLatin1Char(' '), 0, 0);
        });
        if (!r.ok())
            throw RuntimeError(QStringLiteral("the interpreter's magic number is unknown: ") + r.text());
        return t;
    }();
    return tag;
}

QString evaluate(const QString &expression, ScriptReport *report)
{
    QString result;
    Kind stage = Kind::Run;
    const ScriptReport r = guarded(stage, [&]() {
        result = str(py::module_::import("builtins").attr("eval")(expression, programNamespace()));
    });
    if (report)
        *report = r;
    return result;
}

} // namespace scriptrunner

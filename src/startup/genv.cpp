/*
 * Holds the state that the subsystems share and the few operations on it. The constructor derives
 * the default paths from the program's directory and fills the lookup tables; later code may set
 * override paths, which the folder getters prefer when they are not empty. A translation begins by
 * clearing its buffers and counters, and while it runs the unexpected... methods word their
 * message and pass it to unexpectedError, which adds the script name and current line and delivers
 * the report.
 */
#include "genv.h"

#include "errors.h"
#include "logger.h"
#include "parsereporter.h"

#include <platform/platform.h>

#include <QDir>
#include <QFileInfo>

// Constructed during static initialisation, before main has recorded arguments or created an
// application object, so the constructor must not depend on either.
globalEnv genv;
QString doxygen_project_file = QStringLiteral(" ");

namespace {
QString programDirectory()
{
    const QString exe = QString::fromStdString(platform::executablePath());
    // When the platform cannot name the executable, the working directory stands in for the
    // program's directory.
    return exe.isEmpty() ? QDir::currentPath() : QFileInfo(exe).absolutePath();
}

QStringList strings(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *i : items)
        out << QString::fromLatin1(i);
    return out;
}

QString join(const QString &a, const QString &b)
{
    return a + QDir::separator() + b;
}
} // namespace

globalEnv::globalEnv()
{
    // The order matters: the program directory comes first, then _internal below it, then the
    // paths built from _internal. v__app__name already has its value from its member initialiser.
    v__app__app_dir__ = programDirectory();
    v__app__name_mo = v__app__name + QStringLiteral(".mo");
    v__app__internal__ = join(v__app__app_dir__, QStringLiteral("_internal"));
    v__app__logfile = join(v__app__internal__, v__app__name + QStringLiteral(".log"));
    v__app__config_ini = join(v__app__internal__, v__app__name + QStringLiteral(".ini"));
    v__app__img__int__ = join(v__app__internal__, QStringLiteral("img"));
    v__app__favorites = v__app__internal__ + QStringLiteral("/favorites.ini");
    doxyfile = join(v__app__internal__, QStringLiteral("Doxyfile"));
    doxy_path = v__app__internal__;

    setImageBaseNames();

    parser_op = strings({"-", "+", "*", "/"});
    for (char c = 'a'; c <= 'z'; ++c)
        ascii_charset << QString(QLatin1Char(c));
    ascii_charset << "0" << "9" << "8" << "7" << "6" << "5" << "4" << "3" << "2" << "1"
                  << "-" << "+" << "*" << "/" << "(" << ")" << "[" << "]" << "{" << "}" << "=";
    dbase_keywords = strings({"say", "for", "do", "case", "class", "of", "form", "endclass", "set",
                      "color", "to", "get", "local", "parameter", "if", "else", "endif"});
    // concolors and convalues are parallel lists of 22 entries, matched by index, so an entry
    // added to or removed from one needs the same change in the other. "gb+" is at index 14 and
    // gives "#ADD8E6"; two-letter codes are listed in both letter orders with the same colour.
    concolors = strings({"n", "b", "g", "gb", "bg", "r", "rb", "br", "rg", "gr", "w",
                 "n+", "b+", "g+", "gb+", "bg+", "r+", "rb+", "br+", "rg+", "gr+", "w+"});
    convalues = strings({"#000000", "#00008B", "#006400", "#8B008B", "#8B008B", "#8B0000", "#FF00FF",
                 "#FF00FF", "#A52A2A", "#A52A2A", "#D3D3D3",
                 "#A9A9A9", "#0000FF", "#00FF00", "#ADD8E6", "#ADD8E6", "#FF0000", "#00FFFF",
                 "#00FFFF", "#FFFF00", "#FFFF00", "#FFFFFF"});
}

QString globalEnv::cacheFolder() const
{
    return v__app__cache__.isEmpty() ? v__app__internal__ + QStringLiteral("/__cache__") : v__app__cache__;
}

QString globalEnv::helpProjectFolder() const
{
    return v__app__temp__.isEmpty() ? v__app__internal__ + QStringLiteral("/temp") : v__app__temp__;
}

QString globalEnv::databaseFile() const
{
    return v__app__database.isEmpty() ? v__app__internal__ + QStringLiteral("/data.db") : v__app__database;
}

// The names are computed once from v__app__img__int__ and do not follow it, so call this again
// after changing that path.
void globalEnv::setImageBaseNames()
{
    const QString img = v__app__img__int__ + QLatin1Char('/');
    v__app__doxygen__ = img + "doxygen";
    v__app__quillery__ = img + "quillery";
    v__app__helpdev__ = img + "help";
    v__app__pythonc__ = img + "python";
    v__app__lispmod__ = img + "lisp";
    v__app__ccpplus__ = img + "cpp";
    v__app__cpp1dev__ = img + "c";
    v__app__dbasedb__ = img + "dbase";
    v__app__javadev__ = img + "java";
    v__app__javascr__ = img + "javascript";
    v__app__javadoc__ = img + "javadoc";
    v__app__freepas__ = img + "freepas";
    v__app__locales__ = img + "locales";
    v__app__console__ = img + "console";
    v__app__todopro__ = img + "todo";
    v__app__setupro__ = img + "setup";
    v__app__certssl__ = img + "ssl";
    v__app__githubp__ = img + "github";
    v__app__apache2__ = img + "apache";
    v__app__mysqlcf__ = img + "mysql";
    v__app__squidwp__ = img + "squid";
    v__app__com_c64__ = img + "c64";
    v__app__com_set__ = img + "settings";
    v__app__keybc64__ = img + "c64keyboard.png";
    v__app__discc64__ = img + "disk2.png";
    v__app__datmc64__ = img + "mc2.png";
    v__app__logoc64__ = img + "logo2.png";
}

QString globalEnv::consoleColor(const QString &code) const
{
    const int i = concolors.indexOf(code);
    // The match is exact and case-sensitive: "GB+" finds nothing and gives an empty string.
    return i < 0 ? QString() : convalues.at(i);
}

// Does not touch line_row, line_col or counter_brace; resetParseCounters sets those. Both drop the
// parse reports of the run before.
void globalEnv::startTranslation(const QString &scriptName)
{
    v__app__scriptname__ = scriptName;
    have_errors = false;
    text_paren.clear();
    temp_code.clear();
    text_code.clear();
    counter_for = 0;
    counter_indent = 1;
    resetParseReports();
    logInfo(QStringLiteral("start parse: ") + scriptName);
}

void globalEnv::resetParseCounters()
{
    counter_indent = 1;
    counter_for = 0;
    counter_brace = 0;
    line_row = 1;
    line_col = 1;
    resetParseReports();
}

void globalEnv::unexpectedToken(const QString &text, SourceLocation where)
{
    // `where` is passed on explicitly; left to its default, it would name this line instead of the
    // parser code that found the token.
    unexpectedError(QStringLiteral("unexpected token: '") + text + QLatin1Char('\''), where);
}

void globalEnv::unexpectedChar(const QString &character, SourceLocation where)
{
    unexpectedError(QStringLiteral("unexpected character: '") + character + QLatin1Char('\''), where);
}

void globalEnv::unexpectedEndOfLine(SourceLocation where)
{
    unexpectedError(QStringLiteral("unexpected end of line"), where);
}

void globalEnv::unexpectedEscapeSign(SourceLocation where)
{
    unexpectedError(QStringLiteral("nunexpected escape sign"), where);
}

void globalEnv::unexpectedError(const QString &message, SourceLocation where)
{
    // The report is raised and caught here so that it carries the raising
    // place; it never reaches the caller.
    try {
        throw unexpectedParserException(message, QStringLiteral("1"), where);
    } catch (const unexpectedParserException &e) {
        // Two places go into the report: line_row and the script name locate the fault in the
        // translated script, e.file() and e.line() in our own source. Afterwards control returns
        // to the parser, which must itself decide whether to go on.
        deliverParseReport({e.message(), line_row, v__app__scriptname__, e.file(), e.line()});
    }
}

QString globalEnv::config(const QString &section, const QString &key, const QString &fallback) const
{
    // v__app__config is optional; until it holds a document, every lookup yields the fallback.
    return v__app__config ? v__app__config->value(section, key, fallback) : fallback;
}

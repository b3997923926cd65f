/*
 * Builds one constant table with a row per page key and answers lookups on it by key or by file
 * extension. A row holds plain function pointers made from two small templates, so callers create
 * a translator or highlighter without naming its class. Extensions and dialog filters are both
 * derived from the row's filter list at each call, so a pattern is entered in one place.
 */
#include "languages.h"

#include "cppsyntaxhighlighter.h"
#include "dbasesyntaxhighlighter.h"
#include "lispsyntaxhighlighter.h"
#include "pascalsyntaxhighlighter.h"

#include <startup/catalogue.h>
#include <startup/genv.h>
#include <translators/emptytranslators.h>
#include <translators/interpreterdbase.h>
#include <translators/interpreterlisp.h>
#include <translators/interpreterpascal.h>
#include <widgets/pagetable.h>

namespace {

template <class Translator>
std::unique_ptr<interpreter_base> translator(const QString &path)
{
    return std::make_unique<Translator>(path);
}

// The base class passes the document to QSyntaxHighlighter as parent, so the document owns the raw
// pointer returned here and deletes it.
template <class Highlighter>
SourceCodeEditorBase *highlighter(QTextDocument *document)
{
    return new Highlighter(document);
}

// The results are catalogue keys, so spelling counts: the C row passes "ISO-C" here though its
// label is "ISO C".
QStringList threeTabs(const QString &name)
{
    return {name + QStringLiteral(" Project"), name + QStringLiteral(" Editor"), name + QStringLiteral(" Designer")};
}

// Gives the form Qt's file dialogs parse, as in "Pascal Files (*.pas *.pp)"; only the label is
// translated.
QString filterText(const FileFilter &f)
{
    return _(f.label) + QStringLiteral(" (") + f.patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

const FileFilter textFiles{"Text Files", {"*.txt", "*.md"}};
const FileFilter allFiles{"All Files", {"*"}};

} // namespace

// The table is built on the first call and, being const, never grows, so the row addresses handed
// out by the lookups stay valid.
const QVector<Language> &languages()
{
    using namespace page;
    // Side-bar order: a language's page is the row of the page table at its mode.
    static const QVector<Language> table = {
        {"dbase", DBase, true, "dBASE",
         "dBASE data base programming\nlike in the old days...\nbut with SQLite -- dBase keep alive !",
         &globalEnv::v__app__dbasedb__,
         {"dBASE Project", "dBASE Editor", "dBASE Designer", "dBASE SQL Builder", "dBASE Data Tables", "dBASE Reports"},
         {{"Program Files", {"*.prg"}, true}, {"Database Files", {"*.dbf", "*.db"}}, {"Query Files", {"*.sql"}}},
         translator<interpreter_dBase>, highlighter<dBaseSyntaxHighlighter>},
        {"pascal", Pascal, true, "Pascal", "Pascal old school programming\no Delphi\no FPC",
         &globalEnv::v__app__freepas__, threeTabs("Pascal"),
         {{"Pascal Files", {"*.pas", "*.pp"}, true}, {"Include Files", {"*.inc"}}},
         translator<interpreter_Pascal>, highlighter<PascalSyntaxHighlighter>},
        {"isoc", IsoC, true, "ISO C", "C / C++ embeded programming\nor cross platform",
         &globalEnv::v__app__cpp1dev__, threeTabs("ISO-C"),
         {{"C++ Program Files", {"*.c", "*.cc", "*.cpp", "*.c++"}, true},
          {"C++ Header Files", {"*.h", "*.hh", "*.hpp", "*.h++"}, true},
          {"C++ Include Files", {"*.inc"}}},
         translator<interpreter_ISOC>, highlighter<CppSyntaxHighlighter>},
        {"java", Java, true, "Java", "Java modern cross programming\nfor any device", &globalEnv::v__app__javadev__,
         threeTabs("Java"), {{"Java Files", {"*.java"}, true}}, translator<interpreter_Java>, nullptr},
        {"python", Python, true, "Python", "Python modern GUI programming\nlets rock AI\nand TensorFlow",
         &globalEnv::v__app__pythonc__, threeTabs("Python"), {{"Python Files", {"*.py", "*.pyw"}, true}},
         translator<interpreter_Python>, nullptr},
        {"javascript", JavaScript, true, "JavaScript", "JavaScript programming", &globalEnv::v__app__javascr__,
         threeTabs("JavaScript"),
         {{"JavaScript Files", {"*.js"}, true}, {"HTML Files", {"*.html", "*.htm"}}, {"CSS Files", {"*.css"}},
          {"XML Files", {"*.xml"}}},
         translator<interpreter_JavaScript>, nullptr},
        {"lisp", Lisp, true, "LISP", "LISP traditional programming\nultimate old school",
         &globalEnv::v__app__lispmod__, threeTabs("LISP"),
         {{"Lisp Files", {"*.lisp", "*.lsp", "*.l", "*.el"}, true}}, translator<interpreter_Lisp>,
         highlighter<LispSyntaxHighlighter>},
        // The C-64 page is a tool page with an editor of its own.
        {"c64", C64, false, "", "", nullptr, {}, {}, translator<interpreter_C64>, nullptr},
    };
    return table;
}

// The C row yields c, cc, cpp, c++, h, hh, hpp and h++ but not inc, whose filter is not marked as
// sources. Cutting two characters relies on each source pattern starting with "*.".
QStringList Language::extensions() const
{
    QStringList out;
    for (const FileFilter &f : filters) {
        if (!f.sources)
            continue;
        for (const QString &pattern : f.patterns)
            out << pattern.mid(2); // "*.cpp" -> "cpp"
    }
    return out;
}

const Language *languageByKey(const QString &key)
{
    for (const Language &l : languages()) {
        if (l.key == key)
            return &l;
    }
    return nullptr;
}

// Only the argument is lowered, so source patterns in the table must be lower case. The first
// matching row wins.
const Language *languageForExtension(const QString &extension)
{
    const QString wanted = extension.toLower();
    for (const Language &l : languages()) {
        if (l.extensions().contains(wanted))
            return &l;
    }
    return nullptr;
}

// For "pascal" this gives four entries: two of its own, then text files and all files. The C-64
// row has no filters, so it gets the same single entry as an unknown key.
QStringList editorFileFilters(const QString &pageKey)
{
    QStringList out;
    if (const Language *l = languageByKey(pageKey)) {
        if (!l->filters.isEmpty()) {
            for (const FileFilter &f : l->filters)
                out << filterText(f);
            out << filterText(textFiles);
        }
    }
    out << filterText(allFiles);
    return out;
}

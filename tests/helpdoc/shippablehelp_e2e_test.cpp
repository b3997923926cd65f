// A help file a writer could ship: built from real Doxygen output made here
// from a small header, and from a Sphinx-shaped manual, then unpacked with
// 7z and checked link by link: no broken link or anchor, one contents entry
// per topic, no permalink marks in the titles.
#include <support/programcopy.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Makes a folder of HTML pages, hands one of them to a copy of the program and inspects the help
// file that comes out. The two tests differ only in where the pages come from, a Doxygen run or
// hand-written text; buildAndCheck does the rest for both. It links the page into the program's
// temp folder, runs the conversion with the settings below and unpacks the result. Links are then
// checked on the unpacked files, while titles and index words are read from the contents and index
// files left in the temp folder.
const char kDoxyfile[] = "PROJECT_NAME = \"Help test\"\nGENERATE_HTMLHELP = YES\n";

// The comments refer to each other, so Doxygen writes links between the struct and the functions,
// and the two entities put characters outside ASCII into the text. The file command is needed for
// Doxygen to document the global functions and the macro.
const char kHeader[] =
    "/** @file widget.h\n * @brief A small widget library &alpha; &rArr; done. */\n"
    "/** @brief A widget. See widget_resize(). */\nstruct widget {\n    int w; /**< width */\n};\n"
    "/** @brief Resizes @p w.\n * @see widget_free() */\nvoid widget_resize(struct widget *w, int width);\n"
    "/** @brief Frees @p w. @see widget */\nvoid widget_free(struct widget *w);\n"
    "/** @brief The largest width. */\n#define WIDGET_MAX 10\n";

// The root has no slash at its end, and the names in files use forward slashes, so joining them
// with one slash gives a path that can be opened.
struct Unpacked
{
    QString root;
    QStringList files;  // relative paths
};

Unpacked unpack7z(const QString &chm, const QString &into)
{
    QProcess p;
    // 7z wants the target folder joined to its -o switch without a blank, and -y answers its
    // questions so that it cannot wait for input.
    p.start(QStringLiteral("7z"), {QStringLiteral("x"), QStringLiteral("-y"), QStringLiteral("-o") + into, chm});
    p.waitForFinished(120000);
    Unpacked u{into, {}};
    QDirIterator it(into, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        u.files << it.next().mid(into.size() + 1);
    return u;
}

// The contents (hhc) and index (hhk) files count as pages because their entries point at topics
// too and can be just as broken.
bool isPage(const QString &name)
{
    const QString s = QFileInfo(name).suffix().toLower();
    return s == "htm" || s == "html" || s == "hhc" || s == "hhk";
}

// "file#anchor" for every internal reference (href, src, contents and index
// entries) that leads to no file, or to no such anchor in it.
QStringList brokenReferences(const Unpacked &u)
{
    // The first half finds href and src attributes, the second the Local entries of contents and
    // index files. The value lands in group 1 or group 2, depending on the kind of quote.
    static const QRegularExpression reference(
        QStringLiteral("(?:\\s(?:href|src)\\s*=\\s*|name=[\"']Local[\"']\\s+value=)(?:\"([^\"]*)\"|'([^']*)')"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    QStringList broken;
    QHash<QString, QString> texts;
    // Reads each file once and keeps its text, as many links lead to the same page. The reference
    // it returns must be used before the next call, since adding an entry may move the stored
    // ones.
    const auto text = [&](const QString &name) -> const QString & {
        if (!texts.contains(name))
            texts.insert(name, QString::fromUtf8(readFile(u.root + '/' + name)));
        return texts[name];
    };
    for (const QString &name : u.files) {
        if (!isPage(name))
            continue;
        auto it = reference.globalMatch(text(name));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            QString ref = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
            ref.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            // Addresses with a scheme, such as https: or mailto:, and absolute paths lead out of
            // the help file and cannot be checked here.
            if (ref.isEmpty() || scheme.match(ref).hasMatch() || ref.startsWith('/'))
                continue;
            const QString fragment = ref.section('#', 1);
            // The anchor and the query are cut off before percent signs are decoded, so
            // my%20page.html?x=1#top is looked up as my page.html.
            QString path = QUrl::fromPercentEncoding(ref.section('#', 0, 0).section('?', 0, 0).toUtf8());
            const QString base = QFileInfo(name).path();
            // A bare anchor means the page itself. Other paths start from the folder of the page:
            // ../guide.html in api/calls.html becomes api/../guide.html and then guide.html. A
            // page at the root has the folder name ".", which must not end up in the result.
            const QString target = path.isEmpty() ? name
                                                  : QDir::cleanPath((base == "." ? QString() : base + '/') + path);
            // The names must agree in letter case as well.
            if (!u.files.contains(target)) {
                broken << name + " -> " + ref;
                continue;
            }
            if (fragment.isEmpty())
                continue;
            const QString &t = text(target);
            if (!t.contains("id=\"" + fragment + '"') && !t.contains("name=\"" + fragment + '"')
                && !t.contains("id='" + fragment + '\'') && !t.contains("name='" + fragment + '\''))
                broken << name + " -> " + ref;
        }
    }
    return broken;
}

QStringList contentsNames(const QString &hhc)
{
    QStringList names;
    static const QRegularExpression name(QStringLiteral("<param name=\"Name\" value=\"([^\"]*)\">"));
    auto it = name.globalMatch(hhc);
    while (it.hasNext())
        names << it.next().captured(1);
    return names;
}

// Counts opening tags h1 to h6. The total is the number of contents entries that buildAndCheck
// expects for the document.
int headings(const QByteArray &html)
{
    static const QRegularExpression heading(QStringLiteral("<h[1-6][\\s>]"), QRegularExpression::CaseInsensitiveOption);
    int n = 0;
    for (auto it = heading.globalMatch(QString::fromUtf8(html)); it.hasNext(); it.next())
        ++n;
    return n;
}

bool haveTools()
{
    for (const char *tool : {"chmcmd", "7z", "doxygen"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

// Builds the help file from `document` (a page of a larger output) and
// checks it as a writer would before shipping it.
void buildAndCheck(const QString &document, int minimumFiles)
{
    ProgramCopy p;
    const QString temp = p.internal() + "/temp";
    writeFile(p.dir() + "/Doxyfile", kDoxyfile);
    // QFile::link fails when the name is already taken, so an earlier test.html has to go first.
    QFile::remove(temp + "/test.html");
    // A link instead of a copy keeps the page tied to its own folder, where its neighbours, images
    // and styles lie.
    ASSERT_TRUE(QFile::link(document, temp + "/test.html"));
    QProcessEnvironment env;
    env.insert(QStringLiteral("DOXYHHC_PATH"), QString());
    const RunResult r = p.run({"--doxygen", "Doxyfile"}, env);
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString();

    QTemporaryDir out;
    const Unpacked u = unpack7z(temp + "/A Temporary Project.chm", out.path() + "/x");
    ASSERT_GE(u.files.size(), minimumFiles) << u.files.join(' ').toStdString();
    // The document is to be cut into topics, so its whole text must not be shipped next to them.
    EXPECT_FALSE(u.files.contains("test.html")) << "the unsplit document is in the help file";
    const QStringList broken = brokenReferences(u);
    EXPECT_EQ(broken.size(), 0) << broken.mid(0, 20).join('\n').toStdString();

    const QString hhc = QString::fromUtf8(readFile(temp + "/A Temporary Project.hhc"));
    const QStringList titles = contentsNames(hhc);
    EXPECT_EQ(titles.size(), headings(readFile(document))) << hhc.toStdString();
    for (const QString &title : titles) {
        // These are the signs that Sphinx and Doxygen put beside headings as permalinks. They
        // belong to the heading's markup and would otherwise slip into the titles.
        for (const QString &mark : {QStringLiteral("\u00b6"), QStringLiteral("#"), QStringLiteral("\u25c6")})
            EXPECT_FALSE(title.contains(mark)) << title.toStdString();
        EXPECT_FALSE(title.trimmed().isEmpty());
    }
    const QString hhk = QString::fromUtf8(readFile(temp + "/A Temporary Project.hhk"));
    // Neither hash ids nor the ids of the page's layout are index words.
    EXPECT_FALSE(hhk.contains(QRegularExpression(QStringLiteral("value='a[0-9a-f]{32}'")))) << hhk.toStdString();
    EXPECT_FALSE(hhk.contains(QStringLiteral("value='titlearea'"))) << hhk.toStdString();
}

TEST(ShippableHelp, FromDoxygenOutputOfASmallHeader)
{
    if (!haveTools())
        GTEST_SKIP() << "chmcmd, 7z or doxygen missing";
    QTemporaryDir src;
    writeFile(src.path() + "/widget.h", kHeader);
    // Both paths are relative, so Doxygen has to run in the source folder, which is set below.
    // Without LaTeX output the run is shorter.
    writeFile(src.path() + "/Doxyfile", "INPUT = widget.h\nOUTPUT_DIRECTORY = out\nGENERATE_LATEX = NO\nQUIET = YES\n"
                                        "WARN_IF_UNDOCUMENTED = NO\n");
    QProcess doxygen;
    doxygen.setWorkingDirectory(src.path());
    doxygen.start(QStringLiteral("doxygen"), {QStringLiteral("Doxyfile")});
    ASSERT_TRUE(doxygen.waitForFinished(120000));
    // Doxygen writes the dot of a file name as _8, so widget.h becomes widget_8h.html.
    const QString page = src.path() + "/out/html/widget_8h.html";
    ASSERT_TRUE(QFile::exists(page)) << doxygen.readAllStandardError().toStdString();
    buildAndCheck(page, 20);
}

TEST(ShippableHelp, FromASphinxShapedManual)
{
    if (!haveTools())
        GTEST_SKIP() << "chmcmd, 7z or doxygen missing";
    QTemporaryDir src;
    const QString html = src.path() + "/_build/html";
    writeFile(html + "/_static/basic.css", "div.body { background: url(\"bg.png\") }\n");
    // Eight bytes are the PNG signature alone. The pictures only have to exist and be packed;
    // nothing here draws them.
    writeFile(html + "/_static/bg.png", QByteArray("\x89PNG\r\n\x1a\n", 8));
    writeFile(html + "/_images/flow.png", QByteArray("\x89PNG\r\n\x1a\n", 8));
    // This page points at anchors inside guide.html. Once that page is cut into topics, such links
    // must lead to the topic that holds the anchor.
    writeFile(html + "/genindex.html",
              "<html><head><link rel=\"stylesheet\" href=\"_static/basic.css\"></head><body>"
              "<a href=\"guide.html#install\">Install</a> <a href=\"guide.html#usage-first-steps\">Usage</a>"
              " <a href=\"api/calls.html#open\">open</a></body></html>");
    // A page in a subfolder, so that links going up with ../ and down into api/ are both tried.
    writeFile(html + "/api/calls.html",
              "<html><body><section id=\"open\"><h1>open<a class=\"headerlink\" href=\"#open\">\xc2\xb6</a></h1>"
              "<p>Back to <a href=\"../guide.html#usage-first-steps\">usage</a>, "
              "<a href=\"../genindex.html\">index</a>.</p></section></body></html>");
    // Three headings, so three contents entries are expected. The page links to itself both by
    // bare anchor and by its own file name, and the footnote and its way back are anchors that are
    // no headings; all of them must still lead somewhere after the split.
    writeFile(html + "/guide.html",
              "<!DOCTYPE html><html><head><meta charset=\"utf-8\" /><title>Guide</title>"
              "<link rel=\"stylesheet\" type=\"text/css\" href=\"_static/basic.css\" /></head><body>"
              "<div class=\"related\"><a href=\"genindex.html\" title=\"General Index\">index</a></div>"
              "<section id=\"guide\"><h1>Guide &amp; Tour<a class=\"headerlink\" href=\"#guide\" title=\"Link\">\xc2\xb6</a></h1>"
              "<section id=\"install\"><h2>Install &rArr; run<a class=\"headerlink\" href=\"#install\">\xc2\xb6</a></h2>"
              "<p>Then <a class=\"reference internal\" href=\"#usage-first-steps\"><span>usage</span></a>, "
              "see <a class=\"reference internal\" href=\"api/calls.html#open\">open()</a> "
              "and <a class=\"reference external\" href=\"https://example.org/\">the site</a>.</p>"
              "<img alt=\"flow\" src=\"_images/flow.png\" /></section>"
              "<section id=\"usage-first-steps\"><h2>Usage \xe2\x80\x93 first steps"
              "<a class=\"headerlink\" href=\"#usage-first-steps\">\xc2\xb6</a></h2>"
              "<p>Footnote<a class=\"footnote-reference\" href=\"#fn1\" id=\"ref1\">1</a>.</p>"
              "<p id=\"fn1\"><a href=\"#ref1\">back</a> to <a href=\"guide.html#guide\">top</a>.</p>"
              "</section></section></body></html>");
    buildAndCheck(html + "/guide.html", 8);
}

} // namespace

// The accepted option names against Doxygen's option table, and real
// Doxyfiles read to their end with the catalogue the program ships.
#include <helpdoc/doxyfilereader.h>
#include <startup/catalogue.h>
#include <startup/defaultdoxyfile.h>
#include <startup/errors.h>
#include <startup/mocatalog.h>
#include <support/programcopy.h>
#include <support/qtprinters.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks which option names are accepted, and that whole Doxyfiles can be read without a report.
// The names come from the "doxytoken" entry of the installed catalogue, a JSON array, and
// isAcceptedDoxygenKey answers from it. The catalogue is global state, so a test has to install
// one before it asks for a name or reads a file. readToEnd() connects a DoxyfileReader to that
// check and collects values and reports, which the tests compare with the text they fed in.
void installShippedCatalogue()
{
    const QByteArray gz = readFile(QStringLiteral(KESTROM_BUILD_DIR "/_internal/locales/en_us/LC_MESSAGES/kestrom.mo.gz"));
    ASSERT_FALSE(gz.isEmpty());
    installCatalog(MoCatalog::parse(gunzip(gz)));
}

TEST(DoxyToken, ListsEveryCurrentAndObsoleteOptionOfTheTable)
{
    QFile tsv(QStringLiteral(KESTROM_OPTION_TABLE));
    ASSERT_TRUE(tsv.open(QIODevice::ReadOnly)) << KESTROM_OPTION_TABLE;
    QStringList current, obsolete;
    for (const QByteArray &line : tsv.readAll().split('\n')) {
        // Leaves out comments, blank lines and the heading row, which starts with "group" and a
        // tab.
        if (line.startsWith('#') || line.trimmed().isEmpty() || line.startsWith("group\t"))
            continue;
        // The first column tells obsolete options from current ones and the second holds the name.
        // value(1) yields an empty name for a row that is too short, where an index would be out
        // of range.
        const QList<QByteArray> cols = line.split('\t');
        (cols[0] == "obsolete" ? obsolete : current) << utf8Text(cols.value(1));
    }
    // Fixed totals make a changed table, or rows skipped by mistake, show up here.
    EXPECT_EQ(current.size(), 317);
    EXPECT_EQ(obsolete.size(), 35);

    installShippedCatalogue();
    const QJsonArray names = QJsonDocument::fromJson(_("doxytoken").toUtf8()).array();
    QStringList listed;
    for (const auto &v : names)
        listed << v.toString();
    // Order matters in this comparison: the current options in table order, then the obsolete
    // ones.
    EXPECT_EQ(listed, current + obsolete);
    for (const QString &name : current + obsolete)
        EXPECT_TRUE(isAcceptedDoxygenKey(name)) << name.toStdString();
    EXPECT_FALSE(isAcceptedDoxygenKey(QStringLiteral("c")));
    EXPECT_FALSE(isAcceptedDoxygenKey(QStringLiteral("html")));
}

TEST(DoxyToken, CatalogueEntryThatIsNotAnArrayIsAValueError)
{
    MoCatalog broken;
    installCatalog(broken);  // "doxytoken" then reads as its own key: not JSON
    EXPECT_THROW(isAcceptedDoxygenKey(QStringLiteral("PROJECT_NAME")), ValueError);
    // Puts the global catalogue right again for later tests; the next check also shows that the
    // earlier failure is not remembered.
    installShippedCatalogue();
    EXPECT_TRUE(isAcceptedDoxygenKey(QStringLiteral("PROJECT_NAME")));
}

// Reads the file with the shipped catalogue; the values by key.
QMap<QString, QString> readToEnd(const QString &text, QStringList &reports, bool &reachedEnd)
{
    QMap<QString, QString> values;
    DoxyfileReaderHooks hooks;
    hooks.isAccepted = isAcceptedDoxygenKey;
    // insert() replaces an earlier value, so a key applied twice keeps its last one. The hooks
    // refer to locals, which is sound because the reader does not outlive this function.
    hooks.apply = [&](const QString &k, const QString &v) { values.insert(k, v); };
    hooks.unexpectedToken = [&](const QString &t) { reports << t; };
    // Both kinds of report go into one list, so an empty list means that neither occurred.
    hooks.unexpectedChar = [&](const QString &c) { reports << c; };
    hooks.trace = [](const QString &) {};
    DoxyfileReader reader(text, hooks);
    // Stays false if parse() returns normally; only ENoParserError marks the end of the data.
    reachedEnd = false;
    try {
        reader.parse();
    } catch (const ENoParserError &) {
        reachedEnd = true;
    }
    return values;
}

TEST(DoxyToken, DoxyfileWrittenByDoxygenIsReadToItsEnd)
{
    const QString doxygen = QStandardPaths::findExecutable(QStringLiteral("doxygen"));
    if (doxygen.isEmpty())
        GTEST_SKIP() << "doxygen is not installed";
    installShippedCatalogue();
    QTemporaryDir dir;
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(doxygen, {QStringLiteral("-g"), QStringLiteral("Doxyfile")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = utf8Text(readFile(dir.path() + "/Doxyfile"));
    ASSERT_FALSE(text.isEmpty());

    QStringList reports;
    bool reachedEnd = false;
    const QMap<QString, QString> values = readToEnd(text, reports, reachedEnd);
    EXPECT_TRUE(reachedEnd);
    EXPECT_TRUE(reports.isEmpty()) << reports.join('|').toStdString();
    // Counts lines that begin with a letter, as keys do; comments begin with "#" and continuation
    // lines with a blank. The map reaches that size only if each key was applied, even one with an
    // empty value.
    int keyLines = 0;
    for (const QString &line : text.split('\n'))
        keyLines += !line.isEmpty() && line.at(0).isLetter() ? 1 : 0;
    EXPECT_EQ(values.size(), keyLines);
    EXPECT_EQ(values.value("DOXYFILE_ENCODING"), QStringLiteral("UTF-8"));
    EXPECT_EQ(values.value("PROJECT_NAME"), QStringLiteral("My Project"));
    EXPECT_EQ(values.value("HTML_FILE_EXTENSION"), QStringLiteral(".html"));
    // A null QString equals an empty one, and value() returns the same for a missing key. It is
    // the count above that shows the key was there.
    EXPECT_EQ(values.value("HTML_HEADER"), QString());
    EXPECT_TRUE(values.value("ABBREVIATE_BRIEF").startsWith(QStringLiteral("The $name class The $name widget")))
        << values.value("ABBREVIATE_BRIEF").toStdString();
}

} // namespace

namespace {

TEST(DoxyToken, DefaultDoxyfileOfTheWorkbenchIsReadToItsEnd)
{
    installShippedCatalogue();
    const QVector<DoxyPair> content = parseDoxyTable(_("doxyfile_content"), QStringLiteral("doxyfile_content"));
    const QVector<DoxyPair> warn = parseDoxyTable(_("doxyfile_content_warn"), QStringLiteral("doxyfile_content_warn"));
    // Without a lower bound, an empty table would let the loop below pass with nothing compared.
    ASSERT_GT(content.size(), 100);
    const QString rule = QStringLiteral("# ") + QString(78, QLatin1Char('-')) + QLatin1Char('\n');
    // As written to disk and read back: ISO-8859-1 bytes.
    const QString text = QString::fromLatin1(encodeDoxyfile(defaultDoxyfileText(content, warn, rule)));

    QStringList reports;
    bool reachedEnd = false;
    const QMap<QString, QString> values = readToEnd(text, reports, reachedEnd);
    EXPECT_TRUE(reachedEnd);
    EXPECT_TRUE(reports.isEmpty()) << reports.join('|').toStdString();
    for (const DoxyPair &pair : content + warn) {
        // Entries with a name shorter than two characters are not treated as options.
        if (pair.name.size() < 2)
            continue;
        QString expected = pair.value;
        // The reader hands over values without their quotes, so they are dropped from the expected
        // text too.
        expected.remove(QLatin1Char('"'));
        EXPECT_EQ(values.value(pair.name), expected) << pair.name.toStdString();
    }
}

} // namespace

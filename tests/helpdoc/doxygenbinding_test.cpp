// Values of a Doxyfile reaching the settings widgets registered under their
// option names, through the program's own reader and reports.
#include <helpdoc/interpreter_doxygen.h>
#include <support/streamcapture.h>
#include <startup/catalogue.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/mocatalog.h>
#include <support/programcopy.h>
#include <support/qtprinters.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Writes small Doxyfiles into a temporary directory, parses them with interpreter_DoxyGen and
// checks what arrives in Qt widgets or on standard error. Reader and widgets meet only in the
// global DoxyGenElementLayoutList, so a test has to register its widgets through add() before it
// calls read(). The list outlives a test, which is why the fixture empties it on both sides of
// each one. Tests of reports start their StreamCapture before read() and search the collected text
// afterwards.
class DoxygenBindingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QByteArray gz =
            readFile(QStringLiteral(KESTROM_BUILD_DIR "/_internal/locales/en_us/LC_MESSAGES/kestrom.mo.gz"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // the catalogue.
        ASSERT_FALSE(gz.isEmpty());
        installCatalog(MoCatalog::parse(gunzip(gz)));
        DoxyGenElementLayoutList.clear();
    }
    // The widgets die with m_page when the fixture is destroyed, so the list has to let go of them
    // first.
    void TearDown() override { DoxyGenElementLayoutList.clear(); }

    template<class W>
    W *add(const QString &objectName)
    {
        // The page owns the widget as its parent; callers get a plain pointer and need not delete
        // it.
        auto *w = new W(&m_page);
        w->setObjectName(objectName);
        DoxyGenElementLayoutList.append(w);
        return w;
    }

    // Reads the text as a Doxyfile; true when the end of the data was reached.
    bool read(const QByteArray &text)
    {
        const QString path = m_dir.path() + QStringLiteral("/Doxyfile");
        writeFile(path, text);
        interpreter_DoxyGen reader(path);
        try {
            reader.parse();
        } catch (const ENoParserError &) {
            // The reader signals the end of the data by throwing ENoParserError. Other exceptions
            // pass through and fail the test.
            return true;
        }
        return false;
    }

    QWidget m_page;
    QTemporaryDir m_dir;
};

TEST_F(DoxygenBindingTest, ValuesReachEveryWidgetOfTheirOption)
{
    // The two names differ only after the colon, so the single PROJECT_NAME line has to fill both.
    auto *name1 = add<QLineEdit>(QStringLiteral("PROJECT_NAME:1"));
    auto *name3 = add<QLineEdit>(QStringLiteral("PROJECT_NAME:3"));
    auto *out = add<QLineEdit>(QStringLiteral("OUTPUT_DIRECTORY:2"));
    auto *untouched = add<QLineEdit>(QStringLiteral("PROJECT_BRIEF:1"));
    untouched->setText(QStringLiteral("kept"));
    auto *html = add<QCheckBox>(QStringLiteral("GENERATE_HTML:QCheckBox"));
    auto *latex = add<QCheckBox>(QStringLiteral("GENERATE_LATEX:QCheckBox"));
    // Starts checked, since an unchecked box would pass the last check even if "No" were never
    // applied.
    latex->setChecked(true);
    {
        auto *gone = add<QLineEdit>(QStringLiteral("INPUT:4"));
        delete gone;  // a page that went away leaves a dead entry
    }
    // The literal is broken before the "e" because a hex escape would swallow it as a further
    // digit. The INPUT line is there to meet the dead entry.
    EXPECT_TRUE(read("PROJECT_NAME = \"Gr\xc3\xbc\xc3\x9f" "e aus kestrom\"\nOUTPUT_DIRECTORY = ./doc/out\n"
                     "GENERATE_HTML = yes\nGENERATE_LATEX = No\nINPUT = src\n"));
    EXPECT_EQ(name1->text(), QStringLiteral("Gr\u00fc\u00dfe aus kestrom"));
    EXPECT_EQ(name3->text(), name1->text());
    EXPECT_EQ(out->text(), QStringLiteral("./doc/out"));
    EXPECT_EQ(untouched->text(), QStringLiteral("kept"));
    EXPECT_TRUE(html->isChecked());
    EXPECT_FALSE(latex->isChecked());
}

TEST_F(DoxygenBindingTest, CheckBoxValueThatIsNeitherYesNorNoIsReported)
{
    auto *html = add<QCheckBox>(QStringLiteral("GENERATE_HTML:QCheckBox"));
    // Checked beforehand, so the final check shows that a refused value leaves the box as it was.
    html->setChecked(true);
    StreamCapture capturedErr(StreamCapture::Stderr);
    EXPECT_TRUE(read("GENERATE_HTML = maybe\n"));
    const std::string err = capturedErr.finish().toStdString();
    EXPECT_NE(err.find("unexpected token: 'for checkbox: GENERATE_HTML = maybe' at line: '1'"), std::string::npos)
        << err;
    EXPECT_TRUE(html->isChecked());
}

TEST_F(DoxygenBindingTest, ValueReportsNameTheKeysLineAndItsFile)
{
    add<QCheckBox>(QStringLiteral("GENERATE_HTML:QCheckBox"));
    add<QCheckBox>(QStringLiteral("GENERATE_LATEX:QCheckBox"));
    writeFile(m_dir.path() + "/inc.cfg", "# included\n\nGENERATE_LATEX = perhaps\n");
    StreamCapture capturedErr(StreamCapture::Stderr);
    EXPECT_TRUE(read("# c\n@INCLUDE = inc.cfg\nGENERATE_HTML = \"may\" \\\n  be\nTAB_SIZE = 1\n"));
    const std::string err = capturedErr.finish().toStdString();
    const std::string dir = m_dir.path().toStdString();
    EXPECT_NE(err.find("'for checkbox: GENERATE_LATEX = perhaps' at line: '3' in: '" + dir + "/inc.cfg'"),
              std::string::npos) << err;
    EXPECT_NE(err.find("'for checkbox: GENERATE_HTML = may be' at line: '3' in: '" + dir + "/Doxyfile'"),
              std::string::npos) << err;
}

TEST_F(DoxygenBindingTest, AppendedValueReportsNameTheLastLineAndItsFile)
{
    add<QCheckBox>(QStringLiteral("GENERATE_LATEX:QCheckBox"));
    writeFile(m_dir.path() + "/inc.cfg", "# included\nGENERATE_LATEX = per\nGENERATE_LATEX += haps\n");
    StreamCapture capturedErr(StreamCapture::Stderr);
    EXPECT_TRUE(read("# c\n@INCLUDE = inc.cfg\nTAB_SIZE = 1\n"));
    const std::string err = capturedErr.finish().toStdString();
    const std::string dir = m_dir.path().toStdString();
    EXPECT_NE(err.find("'for checkbox: GENERATE_LATEX = per haps' at line: '3' in: '" + dir + "/inc.cfg'"),
              std::string::npos) << err;
}

TEST_F(DoxygenBindingTest, ReportsNameTheDoxyfileAndItsLine)
{
    StreamCapture capturedErr(StreamCapture::Stderr);
    EXPECT_TRUE(read("# comment\nPROJECT_NAME != x\n"));
    const std::string err = capturedErr.finish().toStdString();
    const std::string where = "unexpected character: '!' at line: '2' in: '"
        + (m_dir.path() + QStringLiteral("/Doxyfile")).toStdString() + "'";
    EXPECT_NE(err.find(where), std::string::npos) << err;
}

TEST_F(DoxygenBindingTest, ReaderFallsBackToLatinOneForOtherBytes)
{
    auto *name = add<QLineEdit>(QStringLiteral("PROJECT_NAME:1"));
    // The bytes fc df are not valid UTF-8, which is what forces the fallback.
    EXPECT_TRUE(read("PROJECT_NAME = Gr\xfc\xdf" "e\n"));
    EXPECT_EQ(name->text(), QStringLiteral("Gr\u00fc\u00dfe"));
}

TEST_F(DoxygenBindingTest, MissingDoxyfileIsAnOsError)
{
    try {
        interpreter_DoxyGen reader(m_dir.path() + QStringLiteral("/none"));
        // The constructor itself has to throw; parse() is never called here.
        FAIL() << "no error";
    } catch (const OSError &e) {
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("[Errno 2] No such file or directory: "))) << e.message().toStdString();
    }
}

} // namespace

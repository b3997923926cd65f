// "kestrom --gui FILE.mo" opens the catalogue in the catalogue editor; a
// scripted run pictures it, and a broken file is reported, not fatal.
#include <support/msgfmtfixture.h>

#include <support/programcopy.h>

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The name also becomes the end of the test's name, so it may hold letters, digits and underscores
// but no spaces. An empty page leaves the choice of page to the program.
struct GuiCase
{
    const char *name;
    bool broken;
    const char *page;
};

void PrintTo(const GuiCase &c, std::ostream *os)
{
    *os << c.name;
}

class GuiCatalogue : public ::testing::TestWithParam<GuiCase>
{
};

TEST_P(GuiCatalogue, OpensInTheEditorOrSaysWhyNot)
{
    ProgramCopy p;
    const QString mo = p.dir() + QStringLiteral("/de.mo");
    const QByteArray bytes = GetParam().broken ? QByteArray("no catalogue")
                                               : msgfmt(poWith(QStringLiteral("msgid \"Open\"\nmsgstr \"Öffnen\"\n")));
    writeFile(mo, bytes);
    const QString shot = p.dir() + QStringLiteral("/shot.png");
    const RunResult r = p.run({QStringLiteral("--gui"), mo}, guiEnvironment(shot, QString::fromLatin1(GetParam().page)));
    // A broken catalogue must end with exit code 0 as well, since it is reported in the window
    // that still opens.
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("[screenshot] ") + shot)) << r.err.toStdString();
    EXPECT_FALSE(QImage(shot).isNull());
    // Comparing with the flag checks both directions: the message has to appear for the broken
    // file and must be absent for the good one.
    EXPECT_EQ(r.err.contains(QStringLiteral("[Error]\nThe file could not be loaded as a .mo catalogue:")),
              GetParam().broken)
        << r.err.toStdString();
    // A complaint naming this variable would mean that the page asked for was not accepted.
    EXPECT_FALSE(r.err.contains(QStringLiteral("KESTROM_PAGE:"))) << r.err.toStdString();
    EXPECT_EQ(readFile(mo), bytes) << "opening never writes";
}

INSTANTIATE_TEST_SUITE_P(Runs, GuiCatalogue,
                         ::testing::Values(GuiCase{"ChosenPage", false, "8/1"}, GuiCase{"OwnPage", false, ""},
                                           GuiCase{"Broken", true, "8/1"}),
                         [](const ::testing::TestParamInfo<GuiCase> &info) { return std::string(info.param.name); });

} // namespace

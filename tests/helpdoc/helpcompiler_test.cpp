// Where the help compiler is looked for, and how it is started.
#include <helpdoc/helpcompiler.h>
#include <startup/genv.h>
#include <support/programcopy.h>
#include <support/qtprinters.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Restores what a case changes in the process.
class CompilerLookupTest : public ::testing::Test
{
protected:
    // GoogleTest runs this before each case, so a case may change the settings path and both
    // environment variables without putting anything back itself.
    void SetUp() override
    {
        m_compiler = genv.hhc_compiler;
        m_path = qgetenv("PATH");
        m_hhc = qgetenv("DOXYHHC_PATH");
        // qgetenv gives an empty array both for a variable that is unset and for one set to
        // nothing. The flag keeps the two apart, so that TearDown can remove a variable that was
        // not there before.
        m_hadHhc = qEnvironmentVariableIsSet("DOXYHHC_PATH");
    }
    void TearDown() override
    {
        genv.hhc_compiler = m_compiler;
        qputenv("PATH", m_path);
        if (m_hadHhc)
            qputenv("DOXYHHC_PATH", m_hhc);
        else
            qunsetenv("DOXYHHC_PATH");
    }
    QString makeProgram(const QString &dir, const QString &name)
    {
        QDir().mkpath(dir);
        const QString path = dir + '/' + name;
        writeFile(path, "#!/bin/sh\n");
        // The execute bit is added to the permissions the file already has, so it stays readable
        // and writable.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
        return path;
    }

    // GoogleTest builds a new fixture for each case, so each one starts with an empty folder,
    // which goes away with the fixture.
    QTemporaryDir m_tmp;

private:
    QString m_compiler;
    QByteArray m_path, m_hhc;
    bool m_hadHhc = false;
};

TEST_F(CompilerLookupTest, SettingsPathWinsWhenTheFileExists)
{
    // The name is not one the other cases use: the path from the settings is taken as given. A
    // chmcmd in the environment's directory stands ready as the rival.
    genv.hhc_compiler = makeProgram(m_tmp.path() + "/set", "hhc-any");
    qputenv("DOXYHHC_PATH", QFile::encodeName(m_tmp.path() + "/env"));
    makeProgram(m_tmp.path() + "/env", "chmcmd");
    EXPECT_EQ(findHelpCompiler(), genv.hhc_compiler);
}

TEST_F(CompilerLookupTest, EnvironmentDirectoryComesNext)
{
    genv.hhc_compiler = m_tmp.path() + "/missing/hhc.exe";
    const QString inEnv = makeProgram(m_tmp.path() + "/env", "chmcmd");
    // This second chmcmd makes the order visible: without it the case would pass even if the
    // search path were asked first.
    makeProgram(m_tmp.path() + "/onpath", "chmcmd");
    qputenv("DOXYHHC_PATH", QFile::encodeName(m_tmp.path() + "/env"));
    qputenv("PATH", QFile::encodeName(m_tmp.path() + "/onpath"));
    EXPECT_EQ(findHelpCompiler(), inEnv);
}

TEST_F(CompilerLookupTest, SearchPathIsLast)
{
    genv.hhc_compiler = m_tmp.path() + "/missing/hhc.exe";
    const QString onPath = makeProgram(m_tmp.path() + "/onpath", "chmcmd");
    // The directory is never created, so the variable is set but leads to nothing, and the lookup
    // has to go on to PATH.
    qputenv("DOXYHHC_PATH", QFile::encodeName(m_tmp.path() + "/empty"));
    qputenv("PATH", QFile::encodeName(m_tmp.path() + "/onpath"));
    EXPECT_EQ(findHelpCompiler(), onPath);
}

TEST_F(CompilerLookupTest, NothingFoundLeavesTheBareName)
{
    // None of the three places holds a program here. The result is then the plain name, not an
    // empty string.
    genv.hhc_compiler = m_tmp.path() + "/missing/hhc.exe";
    qunsetenv("DOXYHHC_PATH");
    qputenv("PATH", QFile::encodeName(m_tmp.path() + "/nothing"));
    EXPECT_EQ(findHelpCompiler(), QStringLiteral("chmcmd"));
}

// Blanks in the folder and in the file name stay inside one argument, joined by a separator and
// without added quotes, because the argument list reaches the process without a shell to split it.
// On Windows the slashes become backslashes.
TEST(HelpCompilerCommand, ProgramAndOneArgumentNoShellQuoting)
{
    const HelpCompilerCommand cmd = helpCompilerCommand(QStringLiteral("/opt/my tools/chmcmd"),
                                                        QStringLiteral("/home/u/my dir/_internal/temp"),
                                                        QStringLiteral("A Temporary Project.hhp"));
#ifdef Q_OS_WIN
    EXPECT_EQ(cmd.program, QStringLiteral("\\opt\\my tools\\chmcmd"));
    EXPECT_EQ(cmd.arguments, QStringList{QStringLiteral("\\home\\u\\my dir\\_internal\\temp\\A Temporary Project.hhp")});
#else
    EXPECT_EQ(cmd.program, QStringLiteral("/opt/my tools/chmcmd"));
    EXPECT_EQ(cmd.arguments, QStringList{QStringLiteral("/home/u/my dir/_internal/temp/A Temporary Project.hhp")});
#endif
}

} // namespace

namespace {

TEST_F(CompilerLookupTest, RelativeDirectoryIsResolvedAgainstTheCallersDirectory)
{
    genv.hhc_compiler = m_tmp.path() + "/missing/hhc.exe";
    const QString inEnv = makeProgram(m_tmp.path() + "/env", "chmcmd");
    const QString before = QDir::currentPath();
    // The current directory belongs to the whole process, so it is set back right after the
    // lookup, before the checks.
    QDir::setCurrent(m_tmp.path());
    qputenv("DOXYHHC_PATH", "env");
    const QString found = findHelpCompiler();
    QDir::setCurrent(before);
    // The two paths may spell the same file differently, for example when the temporary folder is
    // reached through a link, so their canonical forms are compared.
    EXPECT_EQ(QFileInfo(found).canonicalFilePath(), QFileInfo(inEnv).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(found).isAbsolute()) << found.toStdString();
}

} // namespace

// "kestrom --gui FILE..." in a scripted run: the first file that can be
// opened is, every other one is named in a message, and no file is written.
#include <support/programcopy.h>

#include <gtest/gtest.h>

TEST(GuiFiles, FirstSourceOpensEveryOtherFileIsNamed)
{
    ProgramCopy p;
    const QString header = p.dir() + QStringLiteral("/first.hpp");
    const QString program = p.dir() + QStringLiteral("/second.prg");
    const QString notes = p.dir() + QStringLiteral("/notes.xyz");
    const QString missing = p.dir() + QStringLiteral("/missing.pas");
    const QByteArray crlf("int f();\r\n");
    writeFile(header, crlf);
    writeFile(program, "? 1\n");
    writeFile(notes, "x\n");
    const QString shot = p.dir() + QStringLiteral("/window.png");
    const RunResult r = p.run({QStringLiteral("--gui"), missing, header, notes, program}, guiEnvironment(shot));
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Error: file does not exists: ") + missing)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("No editor for this kind of file: ") + notes)) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("Not opened: ") + program + QStringLiteral(
                                   "\nThe editors hold one source file at a time, and hold ") + header))
        << r.err.toStdString();
    // Opened and closed unedited: the files are as they were.
    EXPECT_EQ(readFile(header), crlf);
    EXPECT_EQ(readFile(program), QByteArray("? 1\n"));
}

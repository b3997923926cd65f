/*
 * Copies the built program into a temporary folder, runs it there as a child process in a
 * controlled environment and returns its exit code and output. The constructor lays down the files
 * and clears what earlier runs left in the build tree. After that run() may be called repeatedly,
 * and a later run sees what an earlier one changed in the copy. The free functions handle fixture
 * files and prepare variables to pass to run().
 */
#include "programcopy.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

bool copyTree(const QString &from, const QString &to)
{
    QDir src(from);
    if (!src.exists() || !QDir().mkpath(to))
        return false;
    QDirIterator it(from, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path below the source root is kept: with from = /b/_internal, the file
        // /b/_internal/x/y.txt goes to x/y.txt under the target.
        const QString rel = src.relativeFilePath(path);
        const QString target = to + QLatin1Char('/') + rel;
        if (it.fileInfo().isDir()) {
            // mkpath() succeeds for a folder that already exists, but QFile::copy() does not
            // replace a file, so copying onto a tree that has one of the same files returns false.
            if (!QDir().mkpath(target))
                return false;
        } else if (!QFile::copy(path, target)) {
            return false;
        }
    }
    return true;
}

ProgramCopy::ProgramCopy()
{
    const QString build = QStringLiteral(KESTROM_BUILD_DIR);
    // EXPECT_TRUE records a failure and goes on; ASSERT_TRUE cannot be used in a constructor.
    EXPECT_TRUE(QFile::copy(build + QStringLiteral("/kestrom"), binary()));
    QFile::setPermissions(binary(), QFile::permissions(binary()) | QFileDevice::ExeOwner);
    EXPECT_TRUE(copyTree(build + QStringLiteral("/_internal"), internal()));
    // A copy starts fresh: no settings, log, cache or database of earlier runs.
    for (const char *f : {"kestrom.ini", "kestrom.log", "data.db", "Doxyfile"})
        QFile::remove(internal() + QLatin1Char('/') + QLatin1String(f));
    QDir(internal() + QStringLiteral("/__cache__")).removeRecursively();
    // Help builds run by hand in the build tree leave pages in temp/; start from the shipped files.
    QDir(internal() + QStringLiteral("/temp")).removeRecursively();
    EXPECT_TRUE(copyTree(QStringLiteral(KESTROM_SOURCE_DIR "/data/temp"), internal() + QStringLiteral("/temp")));
}

RunResult ProgramCopy::run(const QStringList &args, const QProcessEnvironment &extra, const QString &workDir,
                           int timeoutMs) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KESTROM_BATCH"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Answers set in the caller's shell must not reach the child; a test that wants them passes
    // them in extra, which is inserted last and so wins.
    env.remove(QStringLiteral("KESTROM_ANSWERS"));
    env.insert(extra);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(workDir.isEmpty() ? dir() : workDir);
    p.start(binary(), args);
    RunResult r;
    // A program that does not start returns the defaults: not finished, exit code -1 and empty
    // texts.
    if (!p.waitForStarted(10000))
        return r;
    // With its standard input closed, a child that reads from it gets end of file instead of
    // waiting for the timeout.
    p.closeWriteChannel();
    r.finished = p.waitForFinished(timeoutMs);
    if (!r.finished) {
        p.kill();
        p.waitForFinished(5000);
    }
    // Both a crash and a kill after the timeout give -1; finished tells them apart, being true for
    // the crash. Output written before the end is still collected.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = utf8Text(p.readAllStandardOutput());
    r.err = utf8Text(p.readAllStandardError());
    return r;
}

QString utf8Text(const QByteArray &bytes)
{
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A failed assertion leaves just this function; the calling test carries on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    f.write(bytes);
}

QProcessEnvironment guiEnvironment(const QString &screenshot, const QString &page)
{
    QProcessEnvironment e;
    e.insert(QStringLiteral("DOXYGEN_PATH"), QStringLiteral("/usr/bin"));
    e.insert(QStringLiteral("DOXYHHC_PATH"), QStringLiteral("/usr/bin"));
    e.insert(QStringLiteral("KESTROM_SCREENSHOT"), screenshot);
    if (!page.isEmpty())
        e.insert(QStringLiteral("KESTROM_PAGE"), page);
    return e;
}

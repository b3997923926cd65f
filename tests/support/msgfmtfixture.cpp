/*
 * Runs the msgfmt program on .po input written to a temporary folder, either to get the compiled
 * bytes or to learn whether its checks pass. Text is passed on as UTF-8, and poWith() puts a
 * matching header in front of bare entries. Trouble with the input file or the run is recorded as
 * a test failure, yet the helpers still return a value.
 */
#include "msgfmtfixture.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

QByteArray msgfmt(const QString &po, const QStringList &options)
{
    return msgfmtBytes(po.toUtf8(), options);
}

QByteArray msgfmtBytes(const QByteArray &po, const QStringList &options)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.po"));
    const QString out = dir.filePath(QStringLiteral("out.mo"));
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(po) < 0)
        ADD_FAILURE() << "cannot write " << in.toStdString();
    // Closing flushes QFile's buffer; msgfmt is another process and could otherwise read an
    // incomplete file.
    f.close();
    QProcess p;
    p.start(QStringLiteral("msgfmt"), options + QStringList{QStringLiteral("-o"), out, in});
    // The wait also returns false when msgfmt could not be started, so a missing program ends here
    // too.
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        ADD_FAILURE() << "msgfmt failed: " << p.readAllStandardError().toStdString();
        return {};
    }
    QFile mo(out);
    return mo.open(QIODevice::ReadOnly) ? mo.readAll() : QByteArray();
}

QString poWith(const QString &entries)
{
    // The plural rule gives form 0 for n = 1 and form 1 for other numbers, so plural entries need
    // msgstr[0] and msgstr[1].
    return QStringLiteral("msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: t 1.0\\n\"\n"
                          "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
                          "\"Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n")
           + entries;
}

bool msgfmtChecks(const QString &po)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(QStringLiteral("in.po"));
    QFile f(in);
    if (!f.open(QIODevice::WriteOnly) || f.write(po.toUtf8()) < 0)
        ADD_FAILURE() << "cannot write " << in.toStdString();
    f.close();
    QProcess p;
    p.start(QStringLiteral("msgfmt"), {QStringLiteral("-c"), QStringLiteral("-o"), QStringLiteral("/dev/null"), in});
    if (!p.waitForFinished(60000))
        ADD_FAILURE() << "msgfmt did not finish";
    // A non-zero exit code is an answer here, not a test failure as in msgfmtBytes().
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

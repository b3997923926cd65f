#include "widgettestsupport.h"

#include <startup/batchseam.h>
#include <startup/catalogue.h>
#include <startup/mocatalog.h>

#include <QDir>
#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
void put(QByteArray &b, quint32 v)
{
    char buf[4];
    qToLittleEndian(v, buf);
    b.append(buf, 4);
}

// A little-endian .mo file of the pairs, keys sorted as msgfmt sorts them.
QByteArray moBytes(QVector<QPair<QString, QString>> pairs)
{
    std::sort(pairs.begin(), pairs.end(),
              [](const auto &a, const auto &b) { return a.first.toUtf8() < b.first.toUtf8(); });
    const quint32 n = quint32(pairs.size());
    const quint32 origTable = 28, transTable = origTable + 8 * n;
    quint32 offset = transTable + 8 * n;
    QByteArray head, orig, trans, origStrings, transStrings;
    for (const auto &p : pairs) {
        const QByteArray k = p.first.toUtf8();
        put(orig, quint32(k.size()));
        put(orig, offset + quint32(origStrings.size()));
        origStrings += k + '\0';
    }
    offset += quint32(origStrings.size());
    for (const auto &p : pairs) {
        const QByteArray v = p.second.toUtf8();
        put(trans, quint32(v.size()));
        put(trans, offset + quint32(transStrings.size()));
        transStrings += v + '\0';
    }
    for (quint32 v : {0x950412deu, 0u, n, origTable, transTable, 0u, transTable + 8 * n})
        put(head, v);
    return head + orig + trans + origStrings + transStrings;
}
} // namespace

void installTestCatalogue(const QVector<QPair<QString, QString>> &pairs)
{
    installCatalog(MoCatalog::parse(moBytes(pairs)));
}

void scriptAnswers(const QStringList &answers)
{
    if (answers.isEmpty())
        qunsetenv("KESTROM_ANSWERS");
    else {
        // A lone empty answer (cancel) needs a separator to survive the split.
        const QString joined = answers.join(QLatin1Char('|'));
        qputenv("KESTROM_ANSWERS", joined.isEmpty() ? QByteArray("|") : joined.toUtf8());
    }
    seam::reload();
}

StderrCapture::StderrCapture()
{
    std::fflush(stderr);
    m_path = QDir::tempPath() + QStringLiteral("/kestrom-stderr-%1.txt").arg(getpid());
    m_file = ::open(QFile::encodeName(m_path).constData(), O_CREAT | O_TRUNC | O_RDWR, 0600);
    m_saved = ::dup(STDERR_FILENO);
    ::dup2(m_file, STDERR_FILENO);
}

StderrCapture::~StderrCapture()
{
    std::fflush(stderr);
    ::dup2(m_saved, STDERR_FILENO);
    ::close(m_saved);
    ::close(m_file);
    QFile::remove(m_path);
}

QString StderrCapture::text()
{
    std::fflush(stderr);
    QFile f(m_path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void prepareHeadlessRun()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KESTROM_BATCH", "1");
    qunsetenv("KESTROM_ANSWERS");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

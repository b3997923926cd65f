/*
 * Feeds the widget tests their catalogue and dialog answers, and records what they print. Answers
 * travel through KESTROM_ANSWERS, which must be set before the seam is reloaded. A capture
 * redirects the stream's descriptor to a temporary file until its destructor puts the old target
 * back. prepareHeadlessRun has to run before the QApplication exists, because the platform plugin
 * is chosen there.
 */
#include "widgettestsupport.h"

#include <startup/batchseam.h>
#include <startup/catalogue.h>
#include <startup/mocatalog.h>
#include <support/mobuilder.h>

#include <QDir>
#include <QFile>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

void installTestCatalogue(const QVector<QPair<QString, QString>> &pairs)
{
    QVector<std::pair<QString, QString>> entries;
    for (const auto &p : pairs)
        entries.append({p.first, p.second});
    installCatalog(MoCatalog::parse(buildMo(entries)));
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

StreamCapture::StreamCapture(FILE *stream) : m_stream(stream), m_fd(fileno(stream))
{
    // Text still buffered from before the capture goes to the old target here; otherwise it would
    // land in the file.
    std::fflush(m_stream);
    static int serial = 0;
    m_path = QDir::tempPath() + QStringLiteral("/kestrom-capture-%1-%2-%3.txt").arg(getpid()).arg(m_fd).arg(++serial);
    m_file = ::open(QFile::encodeName(m_path).constData(), O_CREAT | O_TRUNC | O_RDWR, 0600);
    m_saved = ::dup(m_fd);
    ::dup2(m_file, m_fd);
}

StreamCapture::~StreamCapture()
{
    std::fflush(m_stream);
    ::dup2(m_saved, m_fd);
    ::close(m_saved);
    ::close(m_file);
    QFile::remove(m_path);
}

QString StreamCapture::text()
{
    // The file holds only flushed bytes, so stdio's buffer is emptied before the separate read
    // handle looks.
    std::fflush(m_stream);
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

void prepareHeadlessRun()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KESTROM_BATCH", "1");
    qunsetenv("KESTROM_ANSWERS");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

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

StderrCapture::StderrCapture(int fd) : m_fd(fd)
{
    std::fflush(nullptr);
    m_path = QDir::tempPath() + QStringLiteral("/kestrom-fd%1-%2.txt").arg(fd).arg(getpid());
    m_file = ::open(QFile::encodeName(m_path).constData(), O_CREAT | O_TRUNC | O_RDWR, 0600);
    m_saved = ::dup(m_fd);
    ::dup2(m_file, m_fd);
}

StderrCapture::~StderrCapture()
{
    std::fflush(nullptr);
    ::dup2(m_saved, m_fd);
    ::close(m_saved);
    ::close(m_file);
    QFile::remove(m_path);
}

QString StderrCapture::text()
{
    std::fflush(nullptr);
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

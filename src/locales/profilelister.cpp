/*
 * Walks a folder with a directory iterator in time-limited slices: start() runs the first one
 * directly, and an unfinished slice arms a zero-interval single-shot timer for the next. The
 * iterator doubles as the mark of a listing under way, so at the end it is released before the
 * signals go out.
 */
#include "profilelister.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

ProFileLister::ProFileLister(QObject *parent) : QObject(parent)
{
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, &ProFileLister::listSlice);
}

ProFileLister::~ProFileLister() = default;

void ProFileLister::start(const QString &folder)
{
    stop();
    ++m_generation;
    m_entries = std::make_unique<QDirIterator>(folder, QDir::Files | QDir::Hidden);
    listSlice();
}

void ProFileLister::stop()
{
    m_next.stop();
    m_entries.reset();
}

void ProFileLister::listSlice()
{
    QElapsedTimer slice;
    slice.start();
    QStringList names;
    // The clock is read every 64 entries: reading it costs more than an entry.
    for (int n = 1; m_entries->hasNext(); ++n) {
        m_entries->next();
        const QString name = m_entries->fileName();
        if (name.endsWith(QLatin1String(".pro")) && m_entries->fileInfo().isFile())
            names << name;
        if (n % 64 == 0 && slice.elapsed() >= m_sliceMs)
            break;
    }
    const bool done = !m_entries->hasNext();
    if (done)
        m_entries.reset();
    else
        m_next.start();
    // A receiver of found() may start another listing.
    const int generation = m_generation;
    if (!names.isEmpty())
        emit found(names);
    // If a receiver of found() called start(), the generation has moved on, and the old listing's
    // finished() would be taken for the new one's.
    if (done && generation == m_generation)
        emit finished();
}

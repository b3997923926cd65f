/*
 * Points a standard descriptor at a temporary file and reads that file to report what was written.
 * The constructor keeps a duplicate of the old descriptor, text() may be called repeatedly during
 * the capture, and finish() reads before it restores, because restoring deletes the file. Buffers
 * are flushed before each switch and each read, so that output lands on the right side of it.
 */
#include "streamcapture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryFile>

#include <cstdio>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace {
void flushAll()
{
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
}
} // namespace

StreamCapture::StreamCapture(Stream stream)
    : m_fd(stream == Stdout ? STDOUT_FILENO : STDERR_FILENO)
{
    flushAll();
    QTemporaryFile name(QDir::tempPath() + QStringLiteral("/kestrom-capture-XXXXXX"));
    // This object just reserves a unique name; the file has to outlive it.
    name.setAutoRemove(false);
    if (name.open())
        m_path = name.fileName();
    name.close();
    m_file = ::open(QFile::encodeName(m_path).constData(), O_CREAT | O_TRUNC | O_RDWR, 0600);
    m_saved = ::dup(m_fd);
    ::dup2(m_file, m_fd);
}

StreamCapture::~StreamCapture()
{
    restore();
}

void StreamCapture::restore()
{
    // After finish() m_saved is -1, so the destructor does not restore a second time.
    if (m_saved < 0)
        return;
    flushAll();
    ::dup2(m_saved, m_fd);
    ::close(m_saved);
    ::close(m_file);
    QFile::remove(m_path);
    m_saved = -1;
}

QString StreamCapture::finish()
{
    const QString all = text();
    restore();
    return all;
}

QString StreamCapture::text()
{
    flushAll();
    QFile f(m_path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    const QByteArray bytes = f.readAll();
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

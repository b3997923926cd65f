#pragma once
// Collects what the process writes to standard output or standard error
// while it lives. It works on the file descriptor, so stdio, iostreams, Qt's
// messages and the embedded interpreter are all caught; captures of the two
// streams may be alive at the same time.
#include <QString>

class StreamCapture
{
public:
    enum Stream { Stdout = 1, Stderr = 2 };

    explicit StreamCapture(Stream stream = Stderr);
    ~StreamCapture();
    StreamCapture(const StreamCapture &) = delete;
    StreamCapture &operator=(const StreamCapture &) = delete;

    // Everything written so far.
    QString text();
    // Everything written, and the stream back where it was.
    QString finish();

private:
    void restore();

    int m_fd;
    int m_saved = -1;
    int m_file = -1;
    QString m_path;
};

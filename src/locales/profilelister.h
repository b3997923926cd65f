#pragma once
// Lists the .pro files of one folder a slice at a time, so a folder of many
// thousand files never holds the window: start() lists what fits in one
// slice at once (a small folder is done when it returns), and the rest
// follows in later event-loop turns. A new start() or stop() drops the
// listing under way; nothing of it is reported afterwards.
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <memory>

class QDirIterator;

class ProFileLister : public QObject
{
    Q_OBJECT
public:
    explicit ProFileLister(QObject *parent = nullptr);
    ~ProFileLister() override;

    void start(const QString &folder);
    void stop();
    bool isListing() const { return m_entries != nullptr; }
    // Time one slice may take.
    void setSliceMs(int ms) { m_sliceMs = ms; }

signals:
    // The names (regular files ending in ".pro", letter case as written)
    // found in one slice, in no particular order.
    void found(const QStringList &names);
    void finished();

private:
    void listSlice();

    std::unique_ptr<QDirIterator> m_entries;
    QTimer m_next;
    int m_sliceMs = 10;
    int m_generation = 0; // counts start() calls
};

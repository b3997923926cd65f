#pragma once
// Helpers of the widget tests: a catalogue made of given pairs, scripted
// answers for the batch seam, the lines the seam prints, and a main that
// runs one QTest class headless with batch dialogs.
#include <QApplication>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVector>

#include <cstdio>

// Installs a catalogue that holds exactly these (key, translation) pairs.
void installTestCatalogue(const QVector<QPair<QString, QString>> &pairs);

// The answers the next batch dialogs take, in order; empty list: defaults.
void scriptAnswers(const QStringList &answers);

// Collects what is written to one standard stream while it lives.
class StreamCapture
{
public:
    explicit StreamCapture(FILE *stream);
    ~StreamCapture();
    StreamCapture(const StreamCapture &) = delete;
    StreamCapture &operator=(const StreamCapture &) = delete;
    // Everything written so far.
    QString text();

private:
    FILE *m_stream;
    int m_fd = -1;
    int m_saved = -1;
    int m_file = -1;
    QString m_path;
};

// Standard error, where the batch seam announces each dialog.
class StderrCapture : public StreamCapture
{
public:
    StderrCapture() : StreamCapture(stderr) {}
};

// Standard output, where trace lines go.
class StdoutCapture : public StreamCapture
{
public:
    StdoutCapture() : StreamCapture(stdout) {}
};

void prepareHeadlessRun();

#define KESTROM_QTEST_MAIN(TestClass)                                                             \
    int main(int argc, char **argv)                                                               \
    {                                                                                             \
        prepareHeadlessRun();                                                                     \
        QApplication app(argc, argv);                                                             \
        TestClass test;                                                                           \
        return QTest::qExec(&test, argc, argv);                                                   \
    }

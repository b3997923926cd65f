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

// Installs a catalogue that holds exactly these (key, translation) pairs.
void installTestCatalogue(const QVector<QPair<QString, QString>> &pairs);

// The answers the next batch dialogs take, in order; empty list: defaults.
void scriptAnswers(const QStringList &answers);

// Collects what is written to standard error (where the batch seam
// announces each dialog), or to another descriptor, while it lives.
class StderrCapture
{
public:
    explicit StderrCapture(int fd = 2);
    ~StderrCapture();
    // Everything written so far.
    QString text();

private:
    int m_fd = 2;
    int m_saved = -1;
    int m_file = -1;
    QString m_path;
};

// The same for standard output (where the console prints its screen).
class StdoutCapture : public StderrCapture
{
public:
    StdoutCapture() : StderrCapture(1) {}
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

#pragma once
// Shared helpers of the translator tests: run a translator on a text and
// collect what it generated and which dialogs it showed (the batch seam
// prints every dialog on standard error).
#include <support/qtprinters.h>

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>

enum class Language { DBase, DBaseHeader, Pascal, Lisp };

struct Translation
{
    QString text;        // genv.text_code after parse()
    QStringList dialogs; // "report: <message> @ <line>" or "<Title>: <first line>"
    bool haveErrors = false;
    bool headerMode = false;
};

// Dialogs in captured standard error, in order.
QStringList dialogsIn(const std::string &stderrText);

// Runs fn while capturing standard error; returns the dialogs it showed.
QStringList captureDialogs(const std::function<void()> &fn);

// Runs fn with a recording parse reporter; returns its parse reports as
// "report: <message> @ <line>".
QStringList recordReports(const std::function<void()> &fn);

Translation translate(Language language, const QString &source,
                      const QString &scriptName = QStringLiteral("input"));

// The golden-file form: text, dialogs and error flag in one block.
QString describe(const Translation &t);

// Runs generated plain-program text against a recording console and returns
// the calls it made, or the Python error that stopped it.
QString recordedCalls(const QString &textCode);

// Lines of the first "--- console ---" block in captured standard output.
QStringList consoleBlock(const QString &stdoutText);

// The 25 rows of a console screen: empty except the given (row, text) pairs.
QStringList screen(std::initializer_list<std::pair<int, QString>> rows);

// Points _internal at a fresh directory for one test, so cache files land there.
class PrivateInternalTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QTemporaryDir m_dir;

private:
    QString m_saved;
};

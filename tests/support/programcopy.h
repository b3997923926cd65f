#pragma once
// A private copy of the built program directory (kestrom and _internal/) in
// a temporary folder, so end-to-end tests can change its files freely.
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct RunResult
{
    int exitCode = -1;
    bool finished = false;
    QString out;
    QString err;
};

class ProgramCopy
{
public:
    ProgramCopy();

    QString dir() const { return m_dir.path(); }
    QString internal() const { return m_dir.path() + QStringLiteral("/_internal"); }
    QString binary() const { return m_dir.path() + QStringLiteral("/kestrom"); }

    // Runs the copy with batch dialogs; extra variables override the defaults.
    RunResult run(const QStringList &args, const QProcessEnvironment &extra = QProcessEnvironment(),
                  const QString &workDir = QString(), int timeoutMs = 120000) const;

private:
    QTemporaryDir m_dir;
};

// The variables of a scripted "--gui" run: the installed tools, the
// screenshot file and, when given, the page address to show.
QProcessEnvironment guiEnvironment(const QString &screenshot, const QString &page = QString());

// Helpers for file fixtures.
QByteArray readFile(const QString &path);
// UTF-8 text of all the bytes (a NUL byte is a character, not the end).
QString utf8Text(const QByteArray &bytes);
void writeFile(const QString &path, const QByteArray &bytes);
// Copies a directory tree; returns false on any failure.
bool copyTree(const QString &from, const QString &to);

#pragma once
// Catalogues made by msgfmt itself at test time, so the writer is checked
// against the tool whose files it must reproduce.
#include <QByteArray>
#include <QString>
#include <QStringList>

// Compiles .po text with msgfmt and the given options; fails the test when
// msgfmt does not run.
QByteArray msgfmt(const QString &po, const QStringList &options = {});
// The same for .po bytes in the charset their header names.
QByteArray msgfmtBytes(const QByteArray &po, const QStringList &options = {});
// A .po text: the UTF-8 header, then the given entries (already in .po form).
QString poWith(const QString &entries);
// True when "msgfmt -c" accepts the .po text (its checks find nothing fatal).
bool msgfmtChecks(const QString &po);

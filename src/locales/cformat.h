#pragma once
// C format strings as msgfmt reads them: the argument types by position,
// which the checks compare, and the system-dependent segments ("<PRIu64>",
// the "I" flag), where the catalogue writer cuts a string. One reader for
// both, so a string the checks call invalid is never cut either.
#include <QByteArray>
#include <QPair>
#include <QStringList>
#include <QVector>

struct CFormat
{
    bool valid = false;
    // The argument types by position ("int", "l unsigned", "64 unsigned",
    // "string", ...).
    QStringList types;
    // Where each "I" flag or "<PRI...>" name stands in the text (start,
    // length, brackets included); empty for an invalid string.
    QVector<QPair<int, int>> segments;
};

// The "I" flag belongs to translations only: in an identifier
// (`translation` false) it makes the string invalid, as for msgfmt.
CFormat readCFormat(const QByteArray &text, bool translation = true);

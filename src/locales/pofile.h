#pragma once
// A gettext source catalogue (.po) held as its text: each entry keeps the
// lines it was read from (comments, wrapping, the blank lines before it), so
// an entry that was not edited is written back as it stood and the file
// keeps its order. Strings are bytes in the charset the header names.
// Compiling gives the catalogue msgfmt makes of the file: the header, and
// every translated entry that is neither fuzzy nor obsolete.
#include "mocatalogue.h"

#include <QByteArray>
#include <QVector>

struct PoEntry
{
    QByteArray text; // the lines as read, from the end of the entry before
    int translationAt = 0; // where its msgstr lines begin in text
    bool fuzzy = false;
    bool obsolete = false;
    bool cFormat = false;
    bool hasContext = false;
    QByteArray context;
    QByteArray id;
    bool plural = false;
    QByteArray idPlural;
    QVector<QByteArray> forms;
    bool edited = false;

    // The key and translation as a .mo file holds them.
    QByteArray moOriginal() const;
    QByteArray moTranslation() const;
};

class PoFile
{
public:
    // Throws ValueError naming the line of what cannot be read.
    static PoFile read(const QByteArray &data);
    QByteArray write() const;
    MoCatalogue compile() const;

    QVector<PoEntry> entries;
    QByteArray tail; // text after the last entry
};

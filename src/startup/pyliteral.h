#pragma once
// Reader of the small literal language of catalogue tables such as
// moped_list: nested lists (square brackets, or parentheses) of quoted
// strings, where a string may be written as several quoted pieces joined by
// "+" or simply written side by side. The text is only read, never run: any
// other construct is an error.
#include <QString>
#include <QVector>

struct PyLiteral
{
    bool isList = false;
    QString text;             // the joined string when !isList
    QVector<PyLiteral> items; // the elements when isList
};

// Throws ValueError naming the line and column of the first fault.
PyLiteral parsePyLiteral(const QString &source);

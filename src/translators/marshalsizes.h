#pragma once
// Walks a marshalled object the way the interpreter's reader does, without
// building anything, and refuses any length or count that the bytes left
// cannot hold. The reader allocates what a length field says before it
// reads the bytes, so a few bytes could otherwise ask for gigabytes.
#include <QByteArray>

// Where the first object ends. Throws ValueError for a size beyond the data,
// data that ends early, an unknown type code or nesting deeper than the
// reader allows.
qint64 checkMarshalSizes(const QByteArray &data);

#pragma once
// Byte fixtures for catalogue tests: .mo files as msgfmt lays them out, gzip.
#include <QByteArray>
#include <QString>
#include <QVector>

#include <utility>

// A little-endian .mo file of (key, translation) pairs, keys sorted as msgfmt sorts them.
QByteArray buildMo(QVector<std::pair<QString, QString>> pairs);

// A gzip stream of the bytes.
QByteArray gzipBytes(const QByteArray &data);

// A .mo file of n entries in which every original and translation names the
// whole file, the shape that costs a naive reader the square of its size.
QByteArray buildOneRangeMo(quint32 n);

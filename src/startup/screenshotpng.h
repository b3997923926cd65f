#pragma once
// The PNG of a batch run's screenshot. Written for looking at, not for
// keeping small: rows are filtered by the row above and deflated at the
// fastest level, several times quicker than the general image writer on a
// window-sized picture, and read back by any PNG reader.
#include <QByteArray>
#include <QImage>

QByteArray screenshotPng(const QImage &image);

#pragma once
// Program images on disk. An image file holds the marshalled code object and
// nothing else; its tag, a small text file beside it ("<image>.tag"), names
// the interpreter that wrote it by its magic number (as the interpreter's own
// compiled files do) and carries a SHA-256 checksum of the image. An image
// runs only when its tag is there, names this interpreter and matches the
// bytes: bytecode of another interpreter version, or damaged on disk, can
// crash the interpreter instead of raising an error.
#include <QByteArray>
#include <QString>

// The interpreter that runs images: its magic number (4 bytes) and version.
struct InterpreterTag
{
    QByteArray magic;
    QString version;
};

QString imageTagPath(const QString &imagePath);

// The tag file's content for image bytes written by the given interpreter.
QByteArray imageTag(const QByteArray &image, const InterpreterTag &interpreter);

// Writes the image, then its tag; throws OSError.
void saveProgramImage(const QString &path, const QByteArray &image);

// Reads an image and checks it against its tag. Throws OSError when the
// image cannot be read, ValueError naming the file when the tag is missing
// or unreadable, names another interpreter, or the checksum differs.
QByteArray loadProgramImage(const QString &path);

/*
 * Stores a program image together with a small text tag beside it, and gives the image back only
 * when the tag fits both the interpreter and the bytes. saveProgramImage() writes the two files;
 * loadProgramImage() reads them, compares the magic number and then the checksum, and ends in
 * refuse(), which throws ValueError, at the first mismatch. imageTag() and readTag() depend on the
 * same line format, so a change to one needs the other.
 */
#include "programimage.h"

#include "fileio.h"
#include "scriptrunner.h"

#include <startup/errors.h>
#include <startup/excerpt.h>
#include <startup/safesave.h>

#include <QCryptographicHash>
#include <QFileInfo>
#include <QMap>

namespace {

QByteArray checksum(const QByteArray &image)
{
    return QCryptographicHash::hash(image, QCryptographicHash::Sha256).toHex();
}

// "key = value" lines; anything else makes the tag unreadable (empty map).
QMap<QByteArray, QByteArray> readTag(const QByteArray &text)
{
    QMap<QByteArray, QByteArray> fields;
    for (const QByteArray &line : text.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        // Only the first '=' splits, so a value may hold more of them. A line without one gives -1
        // and a line with no key, like "= x", gives 0; both reject the whole tag.
        const int eq = line.indexOf('=');
        if (eq <= 0)
            return {};
        fields.insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    return fields;
}

QString magicText(const QByteArray &magic)
{
    return QString::fromLatin1(magic.toHex());
}

[[noreturn]] void refuse(const QString &path, const QString &why)
{
    throw ValueError(QStringLiteral("'%1' %2; translate its source again.").arg(path, why));
}

} // namespace

QString imageTagPath(const QString &imagePath)
{
    return imagePath + QStringLiteral(".tag");
}

QByteArray imageTag(const QByteArray &image, const InterpreterTag &interpreter)
{
    return "magic = " + interpreter.magic.toHex() + "\npython = " + interpreter.version.toUtf8()
        + "\nsha256 = " + checksum(image) + '\n';
}

void saveProgramImage(const QString &path, const QByteArray &image)
{
    // The image first: a run that ends between the two leaves an old tag,
    // whose checksum then refuses the new image.
    safeSave(path, image);
    safeSave(imageTagPath(path), imageTag(image, scriptrunner::interpreterTag()));
}

QByteArray loadProgramImage(const QString &path)
{
    const QByteArray image = readFileBytes(path);
    const QString tagPath = imageTagPath(path);
    if (!QFileInfo(tagPath).isFile())
        refuse(path, QStringLiteral("has no interpreter tag (%1 is missing), it may have been written by "
                                    "another Python version")
                         .arg(tagPath));
    const QMap<QByteArray, QByteArray> tag = readTag(readFileBytes(tagPath));
    const QByteArray magic = QByteArray::fromHex(tag.value("magic"));
    // An empty map from readTag() ends here too, since its missing magic decodes to 0 bytes
    // instead of 4, which take 8 hex digits in the tag.
    if (magic.size() != 4 || tag.value("sha256").isEmpty())
        refuse(path, QStringLiteral("has an unreadable interpreter tag (%1), it may have been written by "
                                    "another Python version")
                         .arg(tagPath));
    const InterpreterTag own = scriptrunner::interpreterTag();
    // Compared before the checksum, so an image from another interpreter is reported as that and
    // not as damage. The version text serves the message and decides nothing.
    if (magic != own.magic) {
        const QString version = excerpt(tag.value("python"), 40);
        refuse(path, QStringLiteral("was written by another Python version (%1, magic number %2); this is "
                                    "Python %3 (magic number %4)")
                         .arg(version.isEmpty() ? QStringLiteral("unknown") : version, magicText(magic),
                              own.version, magicText(own.magic)));
    }
    if (tag.value("sha256") != checksum(image))
        refuse(path, QStringLiteral("is damaged: its bytes do not match the checksum in %1").arg(tagPath));
    return image;
}

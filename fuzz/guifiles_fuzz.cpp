// Any file names after "--gui" (the input split at NUL bytes): each name
// that is a file with a known extension goes to its language's opener once,
// in the order given, the first one brought to the front; every other name
// gets one short message and is skipped.
#include <startup/guifileopeners.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

namespace {

struct Opened
{
    QString path;
    bool show;
};
QVector<Opened> s_opened;

const QStringList &knownExtensions()
{
    static const QStringList extensions = {
        QStringLiteral("prg"), QStringLiteral("pas"), QStringLiteral("lsp"), QStringLiteral("lisp"),
        QStringLiteral("py"),  QStringLiteral("c"),   QStringLiteral("h"),   QStringLiteral("cpp"),
        QStringLiteral("java"), QStringLiteral("js"), QStringLiteral("mo")};
    return extensions;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    qputenv("KESTROM_BATCH", "1");
    registerGuiFileOpener(knownExtensions(), [](QDialog *, const QString &path, bool show) {
        s_opened.append({path, show});
        return true;
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    const QStringList &known = knownExtensions();
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    QStringList names;
    QVector<QString> expected; // absolute paths of the names that must open, in order
    int made = 0;
    for (const QByteArray &piece : bytes.split('\0')) {
        // Every other name is made a file in the folder, the rest stay as given.
        const QString given = QString::fromUtf8(piece);
        if (made++ % 2 == 0 && !given.isEmpty() && !given.contains(QLatin1Char('/')) && given.size() < 200
            && given != QLatin1String(".") && given != QLatin1String("..")) {
            const QString path = dir.filePath(given);
            QFile f(path);
            if (f.open(QIODevice::WriteOnly))
                f.close();
            names.append(path);
        } else {
            names.append(given);
        }
        const QFileInfo info(names.last());
        if (info.isFile() && known.contains(info.suffix().toLower()))
            expected.append(info.absoluteFilePath());
    }
    s_opened.clear();
    openGuiFiles(nullptr, names);
    if (s_opened.size() != expected.size())
        std::abort();
    for (int k = 0; k < s_opened.size(); ++k) {
        const Opened &o = s_opened.at(k);
        if (o.path != expected.at(k) || o.show != (k == 0))
            std::abort();
    }
    for (const QString &name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(dir.filePath(name));
    return 0;
}

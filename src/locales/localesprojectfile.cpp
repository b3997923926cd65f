/*
 * Reads and changes a project file through IniDocument, with one static table of rows deciding
 * which keys are looked up and in what order. Reading turns whatever is absent into a placeholder
 * marked as not present. Writing loads the whole document, changes one value and saves it all
 * again, and it refuses a file without the project section.
 */
#include "localesprojectfile.h"

#include <startup/errors.h>
#include <startup/inidocument.h>
#include <startup/safesave.h>

#include <QFile>
#include <QFileInfo>

namespace {
const QString kSection = QStringLiteral("project");
const QString kMissing = QStringLiteral("n/a");
} // namespace

const QVector<ProjectRow> &projectRows()
{
    static const QVector<ProjectRow> rows = {
        {QStringLiteral("Name"), QStringLiteral("name"), 126},
        {QStringLiteral("File"), QString(), 0},
        {QStringLiteral("Author"), QStringLiteral("author"), 64},
        {QStringLiteral("Version"), QStringLiteral("version"), 32},
        {QStringLiteral("E-Mail"), QStringLiteral("e-mail"), 64},
        {QStringLiteral("Last-Modified"), QStringLiteral("lastmod"), 32},
        {QStringLiteral("Content-Type"), QStringLiteral("content-type"), 32},
        {QStringLiteral("Content-Encoding"), QStringLiteral("content-encoding"), 32},
        {QStringLiteral("MIME-Type"), QStringLiteral("mime-type"), 32},
        {QStringLiteral("Language-Team"), QStringLiteral("language-team"), 32},
        {QStringLiteral("Last-Translater"), QStringLiteral("last-translater"), 32},
        {QStringLiteral("POT-Create-Date"), QStringLiteral("pot-create-date"), 32},
        {QStringLiteral("PO-Revision-Date"), QStringLiteral("po-revision-date"), 32},
    };
    return rows;
}

QString projectKeyForLabel(const QString &label)
{
    // "E-Mail" gives "e-mail", but "Last-Modified" gives "lastmod", the one key that is not its
    // label in lower case.
    const QString key = label.toLower();
    return key == QLatin1String("last-modified") ? QStringLiteral("lastmod") : key;
}

QVector<ProjectValue> readProjectValues(const QString &path)
{
    IniDocument doc;
    try {
        doc = IniDocument::load(path);
    } catch (const KestromError &) {
        // an unreadable file shows like one without the section
    }
    QVector<ProjectValue> values;
    // Values line up with projectRows() by index. The file name row counts as present even when
    // the file could not be read.
    for (const ProjectRow &row : projectRows()) {
        if (row.key.isEmpty())
            values.append({QFileInfo(path).fileName(), true});
        else if (doc.hasOption(kSection, row.key))
            values.append({doc.value(kSection, row.key), true});
        else
            values.append({kMissing, false});
    }
    return values;
}

WriteResult writeProjectValue(const QString &path, const QString &key, const QString &value)
{
    IniDocument doc;
    try {
        doc = IniDocument::load(path);
    } catch (const KestromError &) {
        return WriteResult::NotRead;
    }
    if (!doc.hasSection(kSection))
        return WriteResult::NotRead;
    doc.setValue(kSection, key, value);
    safeSave(path, doc.toString().toUtf8());
    return WriteResult::Written;
}

bool isPackedFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // A file shorter than three bytes gives a shorter array, which compares unequal.
    return f.read(3) == QByteArray("\x1f\x8b\x08", 3);
}

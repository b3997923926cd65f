/*
 * Collects the files a document refers to inside its own folder tree and copies them into the
 * project, with links adjusted to their new places. resolve() classifies a reference and records
 * each newly found file; copyAll() works through that record, and the pages and style sheets it
 * reads call resolve() again, so the record grows until nothing new turns up. m_sources and
 * m_files run in parallel: one index gives a file's path beside the document and its name in the
 * project. files() is final only after copyAll(), which may leave some out.
 */
#include "linkedfiles.h"

#include "helpconst.h"
#include "htmltokens.h"

#include <startup/errors.h>
#include <startup/safesave.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUrl>

#include <cerrno>

using namespace htmltokens;

namespace {
bool hasScheme(const QByteArray &path)
{
    // "mailto:x" matches, and so does a drive path such as "C:/a.png"; resolve() takes neither as
    // a file beside the document.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
    return scheme.match(QString::fromLatin1(path)).hasMatch();
}

// Names the help project writes itself; a file of the folder never replaces them.
bool isProjectName(const QString &relative)
{
    static const QRegularExpression page(QStringLiteral("^file[0-9]+\\.htm$"),
                                         QRegularExpression::CaseInsensitiveOption);
    return page.match(relative).hasMatch() || relative.startsWith(helpconst::PROJECT_NAME + QLatin1Char('.'))
        || relative == QLatin1String(".kestrom-pages") || relative == QLatin1String("formate.css");
}

bool isPage(const QString &relative)
{
    const QString suffix = QFileInfo(relative).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm") || suffix == QLatin1String("xhtml")
        || suffix == QLatin1String("shtml");
}

bool isReferenceAttribute(View name)
{
    return equalsLower(name, "href") || equalsLower(name, "src");
}

QByteArray readWhole(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw OSError(osErrorText(QFileInfo(path).isDir() ? EISDIR : EACCES, path));
    QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw OSError(osErrorText(EIO, path));
    return bytes;
}
} // namespace

// True for "#top", for "  #top" and for an empty or blank reference. Callers skip these, as they
// name no other file.
bool isFragmentReference(std::string_view reference)
{
    size_t i = 0;
    while (i < reference.size() && isSpace(reference[i]))
        ++i;
    return i == reference.size() || reference[i] == '#';
}

LinkedFiles::LinkedFiles(const QString &documentPath, const QString &projectDirectory)
    : m_projectDir(projectDirectory)
{
    const QFileInfo document(documentPath);
    // canonicalFilePath() resolves symbolic links and is empty for a path that does not exist. The
    // document's folder then falls back to the absolute path, while the project directory has no
    // such fallback and must exist before this object is made.
    m_document = document.canonicalFilePath();
    m_documentDir = m_document.isEmpty() ? document.absolutePath() : QFileInfo(m_document).absolutePath();
    m_projectReal = QFileInfo(projectDirectory).canonicalFilePath();
    m_sameFolder = m_projectReal == m_documentDir;
    m_documentName = document.fileName();
}

// Example: "../img/x.png?v=2#p" in "sub/a.html" gives the fragment "p" and loses its query; the
// rest is joined to the folder "sub" and cleaned, which leaves "img/x.png". from is the referring
// page's path beside the document, not its project name, and is empty for the document itself.
LinkedFiles::Target LinkedFiles::resolve(std::string_view reference, const QString &from)
{
    Target t;
    QByteArray ref = QByteArray(reference.data(), static_cast<int>(reference.size())).trimmed();
    ref.replace("&amp;", "&");
    const int hash = ref.indexOf('#');
    QByteArray path = hash < 0 ? ref : ref.left(hash);
    if (hash >= 0)
        t.fragment = ref.mid(hash + 1);
    const int query = path.indexOf('?');
    if (query >= 0)
        path.truncate(query);
    // Only a fragment or a query was given, so the reference means the page it stands in. For a
    // taken page that is a File without a new name, which rewritePage leaves unchanged.
    if (path.isEmpty()) {
        t.kind = from.isEmpty() ? Kind::Document : Kind::File;
        return t;
    }
    if (hasScheme(path) || path.startsWith('/') || path.startsWith('\\'))
        return t;
    const QString base = from.isEmpty() ? m_documentDir : QFileInfo(m_documentDir + QLatin1Char('/') + from).path();
    // Percent escapes are decoded before cleaning, so "%2e%2e/" is folded like "../" and the
    // prefix test below sees the final path. The slash in that test keeps "/docs-old/x" from
    // counting as inside "/docs".
    const QString absolute = QDir::cleanPath(base + QLatin1Char('/') + QUrl::fromPercentEncoding(path));
    if (!absolute.startsWith(m_documentDir + QLatin1Char('/')))
        return t;
    const QFileInfo info(absolute);
    // Comparing canonical paths recognises the document under another spelling or through a link.
    // The test for an empty m_document is needed because a missing file also has an empty
    // canonical path and would otherwise match.
    if (!m_document.isEmpty() && info.canonicalFilePath() == m_document) {
        t.kind = Kind::Document;
        return t;
    }
    if (!info.isFile()) {
        t.kind = Kind::Missing;
        return t;
    }
    // The extra 1 skips the slash: with the folder "/docs", "/docs/img/x.png" becomes "img/x.png".
    const QString relative = absolute.mid(m_documentDir.size() + 1);
    auto taken = m_taken.constFind(relative);
    if (taken == m_taken.constEnd()) {
        // The project's own files, the document's name among them, are never
        // replaced: a file of such a name goes in under another.
        // (In the project's own folder every file is already where it goes.)
        QString inProject = relative;
        // "file3.htm" becomes "linked-file3.htm", and "linked-linked-file3.htm" if that is taken
        // too. The prefix goes on the file name only, so the file keeps its folder depth, on which
        // the "../" count in rewritePage relies.
        while (!m_sameFolder && (isProjectName(inProject) || inProject == m_documentName || m_inProject.contains(inProject))) {
            const QFileInfo name(inProject);
            inProject = (name.path() == QLatin1String(".") ? QString() : name.path() + QLatin1Char('/'))
                + QStringLiteral("linked-") + name.fileName();
        }
        // The four containers are updated together. A later reference to the same file finds this
        // entry and gets the same project name without a second copy.
        taken = m_taken.insert(relative, inProject);
        m_inProject.insert(inProject);
        m_sources << relative;
        m_files << inProject;
    }
    t.kind = Kind::File;
    if (taken.value() != relative)
        t.renamed = taken.value().toUtf8();
    return t;
}

QByteArray LinkedFiles::rewritePage(const QByteArray &page, const QString &from,
                                    const std::function<QByteArray(const QByteArray &)> &pageOf,
                                    const QByteArray &firstPage)
{
    // From a page in a subfolder, the topic pages lie that many folders up.
    const QByteArray up = QByteArray("../").repeated(from.count(QLatin1Char('/')));
    QByteArray out;
    out.reserve(page.size() + page.size() / 16);
    const auto copy = [&](View v) { out.append(v.data(), static_cast<int>(v.size())); };
    const auto onTag = [&](View tag) {
        out += '<';
        // Offset in the tag up to which the text has been output. Each replaced attribute first
        // copies what lies between, so everything else in the tag stays byte for byte.
        size_t written = 0;
        if (!tag.empty() && tag[0] != '!') {
            forEachAttribute(tag, [&](const Attribute &a) {
                if (!isReferenceAttribute(a.name) || isFragmentReference(a.value))
                    return false;
                const Target t = resolve(a.value, from);
                if (t.kind == Kind::Missing && warn)
                    warn(QStringLiteral("Warning, link '") + QString::fromUtf8(a.value.data(), int(a.value.size()))
                         + QStringLiteral("' in ") + from + QStringLiteral(" leads to no file."));
                QByteArray target;
                if (t.kind == Kind::File && !t.renamed.isEmpty()) {
                    target = t.renamed + (t.fragment.isEmpty() ? QByteArray() : '#' + t.fragment);
                } else if (t.kind == Kind::Document) {
                    // With pageOf("setup") giving "file4.htm", a link to the document's "#setup"
                    // from "sub/a.html" becomes "../file4.htm#setup". If no page is found, the
                    // link goes to the first page and the fragment is dropped.
                    target = pageOf(t.fragment);
                    if (target.isEmpty())
                        target = firstPage;
                    else if (!t.fragment.isEmpty())
                        target += '#' + t.fragment;
                }
                // An empty target means the link still holds in the project or leads outside it,
                // so its original text is kept.
                if (target.isEmpty())
                    return false;
                copy(tag.substr(written, a.begin - written));
                out += QByteArray(a.name.data(), int(a.name.size())) + "=\"" + up + target + '"';
                written = a.end;
                return false;
            });
        }
        copy(tag.substr(written));
        out += '>';
    };
    parse(View(page.constData(), static_cast<size_t>(page.size())), copy, onTag, copy);
    return out;
}

void LinkedFiles::takeStyleSheetReferences(const QByteArray &sheet, const QString &from)
{
    // Group 2 holds the name from url(...), group 4 the one from a quoted @import; the back
    // references require the closing quote to match the opening one. An @import url("b.css") is
    // caught by the first alternative.
    static const QRegularExpression reference(
        QStringLiteral("url\\(\\s*(['\"]?)([^'\")]+)\\1\\s*\\)|@import\\s+(['\"])([^'\"]+)\\3"));
    const QString text = QString::fromUtf8(sheet);
    auto it = reference.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const QByteArray name = (m.captured(2).isEmpty() ? m.captured(4) : m.captured(2)).trimmed().toUtf8();
        if (!isFragmentReference(View(name.constData(), static_cast<size_t>(name.size()))))
            resolve(View(name.constData(), static_cast<size_t>(name.size())), from);
    }
}

QStringList LinkedFiles::files() const
{
    QStringList listed;
    for (const QString &name : m_files) {
        if (!m_leftOut.contains(name))
            listed << name;
    }
    return listed;
}

// m_copied is a member, so a further call continues with the files added since. The loop goes by
// index because resolve() appends to the lists while it runs.
void LinkedFiles::copyAll(const std::function<QByteArray(const QByteArray &)> &pageOf, const QByteArray &firstPage)
{
    // The list grows while it is worked through: a copied page takes more.
    for (; m_copied < m_files.size(); ++m_copied) {
        const QString relative = m_sources.at(m_copied);
        QByteArray bytes = readWhole(m_documentDir + QLatin1Char('/') + relative);
        // Pages and sheets are scanned even when the project shares the document's folder and
        // nothing is written, since the files they refer to still have to be listed.
        if (isPage(relative))
            bytes = rewritePage(bytes, relative, pageOf, firstPage);
        else if (QFileInfo(relative).suffix().compare(QLatin1String("css"), Qt::CaseInsensitive) == 0)
            takeStyleSheetReferences(bytes, relative);
        // Files already in the project's folder are the document's own: left as they are.
        if (m_sameFolder)
            continue;
        const QString target = m_projectDir + QLatin1Char('/') + m_files.at(m_copied);
        QDir().mkpath(QFileInfo(target).path());
        // Written only into the project folder itself: never through a link
        // that leads out of it (to the writer's own files).
        const QString folder = QFileInfo(QFileInfo(target).path()).canonicalFilePath();
        // Both sides end in a slash, so the project folder itself passes but a sibling such as
        // "/out2" does not pass for "/out". If the folder could not be made, its canonical path is
        // empty and the file is left out.
        if (QFileInfo(target).isSymLink() || !(folder + QLatin1Char('/')).startsWith(m_projectReal + QLatin1Char('/'))) {
            if (warn)
                warn(QStringLiteral("Warning, ") + relative + QStringLiteral(" is not copied: its place in the project leads elsewhere."));
            m_leftOut.insert(m_files.at(m_copied));
            continue;
        }
        safeSave(target, bytes);
    }
}

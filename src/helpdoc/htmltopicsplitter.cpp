/*
 * Splits one HTML document into a page per heading and builds the tree of help subjects from those
 * headings. run() parses the source twice: the first pass numbers the pages and settles in LINKS
 * which page each anchor is on, the second writes the pages through the sink and points links at
 * them. Both passes count headings in file_index and treat anchors that stand just before a
 * heading alike, so a change to one pass needs the same change in the other. Links can point
 * forward in the document, which is why no page is written before the first pass has ended.
 */
#include "htmltopicsplitter.h"

#include "helpconst.h"
#include "helptext.h"
#include "htmltext.h"
#include "linkedfiles.h"

#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/output.h>

#include <QFile>
#include <QFileInfo>
#include <QTextCodec>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <string>

namespace {
using View = HTMLTopicSplitter::View;
using namespace htmltokens;

// Makes a copy of its own, so that the name can be kept as a key or changed independently of the
// view.
QByteArray bytes(View v)
{
    return QByteArray(v.data(), static_cast<int>(v.size()));
}

// Heading level of a first word "h<number>" (after `prefix` letters), or nothing.
bool headingLevel(View word, size_t prefix, int &level)
{
    // isnumeric has made sure that at least one digit follows an optional sign, so digits[0]
    // exists. "h2" gives 2 and "h-1" gives -1, while "hr" fails here.
    if (word.size() <= prefix || HTMLTopicSplitter::isnumeric(word.substr(prefix)) == 0)
        return false;
    View digits = word.substr(prefix);
    bool negative = false;
    if (digits[0] == '+' || digits[0] == '-') {
        negative = digits[0] == '-';
        digits.remove_prefix(1);
    }
    long long value = 0;
    for (char c : digits) {
        value = value * 10 + (c - '0');
        // Checked after every digit, so value can't overflow however long the number is; anything
        // larger ends up as INT_MAX.
        if (value > INT_MAX) {
            value = INT_MAX;
            break;
        }
    }
    level = static_cast<int>(negative ? -value : value);
    return true;
}

bool isHeading(View firstWord, int &level)
{
    return !firstWord.empty() && lower(firstWord[0]) == 'h' && headingLevel(firstWord, 1, level);
}

bool isClosingHeading(View firstWord)
{
    int level = 0;
    return firstWord.size() > 2 && firstWord[0] == '/' && lower(firstWord[1]) == 'h'
        && headingLevel(firstWord, 2, level);
}

QByteArray pageName(int index)
{
    // Pages count from 0: file0.htm, file1.htm. removeEarlierPages recognises its files by this
    // beginning and ending, so the two must change together.
    return QByteArrayLiteral("file") + QByteArray::number(index) + QByteArrayLiteral(".htm");
}

QByteArray withoutNumberSign(const QByteArray &name)
{
    return name.startsWith('#') ? name.mid(1) : name;
}

// The list of the pages the last run wrote, in the page directory.
const char kPageList[] = ".kestrom-pages";

// Writes pages as files, one open at a time. Text gathers in m_buffer and reaches the file when
// the buffer is full or the page is closed. Creating the sink already deletes the pages an earlier
// run listed in the same directory.
class FilePageSink : public PageSink
{
public:
    explicit FilePageSink(QString directory) : m_dir(std::move(directory)), m_crlf(helptext::lineEnd() == "\r\n")
    {
        removeEarlierPages();
    }
    // Text still in the buffer is not written here, because flush() can throw and a destructor
    // must not. A page is complete only after close().
    ~FilePageSink() override
    {
        if (m_file)
            std::fclose(m_file);
    }

    void open(const QString &name) override
    {
        close();
        // Listed before it exists: a run that fails half-way leaves nothing unlisted.
        if (!m_list.isOpen()) {
            m_list.setFileName(m_dir + QLatin1Char('/') + QLatin1String(kPageList));
            if (!m_list.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throw OSError(osErrorText(EACCES, m_list.fileName()));
        }
        // Names are stored in the file system's encoding, one per line, as removeEarlierPages
        // reads them back.
        m_list.write(QFile::encodeName(name) + '\n');
        m_path = m_dir + QLatin1Char('/') + name;
#ifdef Q_OS_WIN
        m_file = _wfopen(reinterpret_cast<const wchar_t *>(m_path.utf16()), L"wb");
#else
        m_file = std::fopen(QFile::encodeName(m_path).constData(), "wb");
#endif
        if (!m_file)
            throw OSError(osErrorText(errno, m_path));
        // The text is already collected in m_buffer, so a second buffer in the C library would
        // only copy it again. setvbuf has to come before the first write to the stream.
        std::setvbuf(m_file, nullptr, _IONBF, 0);
        m_buffer.clear();
    }

    void write(std::string_view text) override
    {
        if (!m_crlf) {
            m_buffer.append(text.data(), text.size());
        } else {
            // Copies the stretches between line ends and puts "\r\n" for each "\n": "a\nb" goes in
            // as "a", "\r\n", "b". A "\r" already in the text is kept, so "\r\n" would come out as
            // "\r\r\n".
            size_t start = 0;
            for (size_t i = 0; i < text.size(); ++i) {
                if (text[i] == '\n') {
                    m_buffer.append(text.data() + start, i - start);
                    m_buffer.append("\r\n", 2);
                    start = i + 1;
                }
            }
            m_buffer.append(text.data() + start, text.size() - start);
        }
        // Checked after appending, so the buffer can grow past the limit by the length of one
        // text.
        if (m_buffer.size() >= kFlushAt)
            flush();
    }

    void close() override
    {
        if (!m_file)
            return;
        flush();
        // The error flag has to be read before fclose, which ends the stream. fclose can fail by
        // itself, so both results count.
        const bool failed = std::ferror(m_file) != 0;
        const bool closeFailed = std::fclose(m_file) != 0;
        // Cleared before the throw, or the destructor would close the same stream again.
        m_file = nullptr;
        if (failed || closeFailed)
            throw lastOsError(m_path, EIO);
    }

private:
    void removeEarlierPages()
    {
        QFile list(m_dir + QLatin1Char('/') + QLatin1String(kPageList));
        // No list means no earlier run to clean up after.
        if (!list.open(QIODevice::ReadOnly))
            return;
        for (const QByteArray &line : list.readAll().split('\n')) {
            // Only page names of our own form, never a path elsewhere.
            if (line.startsWith("file") && line.endsWith(".htm") && !line.contains('/') && !line.contains('\\'))
                QFile::remove(m_dir + QLatin1Char('/') + QFile::decodeName(line));
        }
        list.close();
        list.remove();
    }

    // Pages are written in many small pieces; one write per buffer-full.
    static constexpr size_t kFlushAt = 1 << 16;

    void flush()
    {
        if (!m_buffer.empty() && std::fwrite(m_buffer.data(), 1, m_buffer.size(), m_file) != m_buffer.size()) {
            // Emptied before the throw as well, so that a later close() does not write the same
            // bytes again.
            m_buffer.clear();
            throw lastOsError(m_path, EIO);
        }
        m_buffer.clear();
    }

    std::string m_buffer;
    QFile m_list;
    QString m_dir;
    // The path of the current page, kept for the error messages of flush() and close().
    QString m_path;
    std::FILE *m_file = nullptr;
    bool m_crlf;
};
} // namespace

std::unique_ptr<PageSink> makeFilePageSink(const QString &directory)
{
    return std::make_unique<FilePageSink>(directory);
}

HTMLTopicSplitter::HTMLTopicSplitter(HTMLHelpProject &project, QByteArray source, std::unique_ptr<PageSink> sink)
    : warn([](const QString &line) { printLine(line); }),
      m_project(project), m_source(std::move(source)), m_sink(std::move(sink))
{
}

int HTMLTopicSplitter::isnumeric(View text)
{
    // One leading sign is allowed but needs a digit after it: "+3" is numeric, while "+", "3a" and
    // the empty text are not.
    size_t i = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        i = 1;
    if (i >= text.size())
        return 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return 0;
    }
    return 1;
}

QByteArray HTMLTopicSplitter::readSource(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        const QFileInfo info(path);
        // QFile gives no errno here, so the cause is worked out from the path: missing, a
        // directory, or else not readable.
        throw OSError(osErrorText(!info.exists() ? ENOENT : info.isDir() ? EISDIR : EACCES, path));
    }
    QByteArray data = f.readAll();
    // readAll returns what it got even when reading broke off, so only error() shows that the data
    // is incomplete.
    if (f.error() != QFileDevice::NoError)
        throw OSError(osErrorText(EIO, path));
    helptext::normaliseLineEnds(data);
    return data;
}

namespace {
// The anchors a tag declares: an a element's name, any element's id; one
// tag with both names the same anchor once. Comments declare none.
template<class F>
void forEachAnchor(View tag, F f)
{
    // An empty tag has no first character to test. The "!" covers comments and the doctype alike.
    if (tag.empty() || tag[0] == '!')
        return;
    const bool isA = equalsLower(tagWords(tag).first, "a");
    // The last value handed to f; its null data pointer means none yet. name="x" id="x" reports x
    // once, name="x" id="y" reports both. The callback returns false on every path so that all
    // attributes are seen.
    View named;
    forEachAttribute(tag, [&](const Attribute &a) {
        const bool name = isA && equalsLower(a.name, "name");
        if ((!name && !equalsLower(a.name, "id")) || a.value.empty())
            return false;
        if (named.data() && named == a.value)
            return false;
        named = a.value;
        f(a.value);
        return false;
    });
}

bool isStyleSheetLink(View tag)
{
    if (!equalsLower(tagWords(tag).first, "link"))
        return false;
    bool sheet = false;
    forEachAttribute(tag, [&](const Attribute &a) {
        if (!equalsLower(a.name, "rel"))
            return false;
        // rel can hold several words, so "alternate stylesheet" counts too.
        sheet = bytes(a.value).toLower().contains("stylesheet");
        return true;
    });
    return sheet;
}

// Elements whose ids name parts of a page's layout (Doxygen's "titlearea",
// a search box), not subjects a reader looks up in the index.
bool isLayoutElement(View name)
{
    // Such ids still work as link targets; openHeading just leaves them out of the keywords.
    for (View layout : {View("div"), View("table"), View("tr"), View("td"), View("th"), View("tbody"), View("iframe"),
                        View("form"), View("input"), View("script"), View("nav"), View("ul"), View("ol"), View("li"),
                        View("img"), View("body"), View("header"), View("footer"), View("button"), View("main"),
                        View("aside"), View("svg")}) {
        if (equalsLower(name, layout))
            return true;
    }
    return false;
}

bool declaresAnchor(View tag)
{
    bool any = false;
    forEachAnchor(tag, [&](View) { any = true; });
    return any;
}

// Ids that tools generate from hashes (Doxygen's "a51dc..."): no word a
// reader looks up in the index.
bool isGeneratedId(const QByteArray &name)
{
    // Up to four leading letters are passed over as a prefix, even if they are hex digits
    // themselves. In "deadbeef00112233" the prefix takes "dead" and 12 digits remain, too few to
    // count as generated; a hash of 32 digits keeps at least 28.
    int i = 0;
    while (i < name.size() && i < 4 && name[i] >= 'a' && name[i] <= 'z')
        ++i;
    int hex = 0;
    for (; i < name.size(); ++i, ++hex) {
        const char c = name[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return hex >= 16;
}

// The marks that permalinks show beside a heading.
bool isPermalinkMark(const QString &text)
{
    static const QString marks = QStringLiteral("\u00b6#\u25c6\u00a7\u2693\u00a4\u2020");
    // Blank text holds no mark, so it must not pass as one.
    bool any = false;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isSpace())
            continue;
        // The link symbol U+1F517 is a surrogate pair.
        if (c.isHighSurrogate() && i + 1 < text.size()
            && QChar::surrogateToUcs4(c, text.at(i + 1)) == 0x1f517) {
            ++i;
            any = true;
            continue;
        }
        if (!marks.contains(c))
            return false;
        any = true;
    }
    return any;
}
} // namespace

void HTMLTopicSplitter::recordAnchor(const QByteArray &name)
{
    if (name.isEmpty())
        return;
    // operator[] adds an entry for a new name, so an unchanged size means the name was there
    // before. Nothing may be added to LINKS while the page reference is in use.
    const int before = LINKS.size();
    QByteArray &page = LINKS[name];
    const bool known = LINKS.size() == before;
    if (known) {
        warn(QStringLiteral("Warning, link '") + text(name) + QStringLiteral("' is used more than once."));
    } else {
        linkOrder.append(name);
        // Lets lookUpLink skip a search for targets written with "#" when no anchor is declared
        // that way.
        m_anchorWithNumberSign = m_anchorWithNumberSign || name.startsWith('#');
        // Before the first heading an anchor waits for the first page.
        if (last_filename.isEmpty())
            m_pendingAnchors.append(name);
    }
    // A repeated name moves to the page of its latest declaration, though it keeps its first place
    // in linkOrder. Before the first heading this stores an empty page.
    page = last_filename;
    m_runAnchors.append(name);
}

void HTMLTopicSplitter::Pass0_OnBody(View text)
{
    // Visible text ties the anchors before it to the current page. Blank text, such as a line end
    // between an anchor and its heading, does not.
    if (!isBlankText(text))
        m_runAnchors.clear();
}

void HTMLTopicSplitter::Pass0_OnToken(View tag)
{
    const TagWords w = tagWords(tag);
    int level = 0;
    if (isHeading(w.first, level)) {
        // Set before the anchors of this tag are recorded below, so a heading's own id lands on
        // the page it starts. An anchor x directly before the second heading was recorded for
        // file0.htm and moves to file1.htm here.
        last_filename = pageName(file_index);
        ++file_index;
        // Anchors with no text after them introduce this heading: its page.
        for (const QByteArray &name : std::as_const(m_runAnchors))
            LINKS.insert(name, last_filename);
        // Anchors from before the first heading also go to the first page. Those with text after
        // them stand in a part that no page shows, so openHeading writes them again. This needs
        // m_runAnchors, which is why it is cleared afterwards.
        for (const QByteArray &name : std::as_const(m_pendingAnchors)) {
            LINKS.insert(name, last_filename);
            if (!m_runAnchors.contains(name))
                m_orphanAnchors.append(name);
        }
        m_pendingAnchors.clear();
        m_runAnchors.clear();
    }
    const bool layout = isLayoutElement(w.first);
    forEachAnchor(tag, [&](View name) {
        recordAnchor(bytes(name));
        if (layout)
            m_layoutIds.insert(bytes(name));
    });
    // A heading's own anchors stay with it; only those after it may move on.
    if (isHeading(w.first, level))
        m_runAnchors.clear();
}

QByteArray HTMLTopicSplitter::lookUpLink(const QByteArray &target) const
{
    // A target "#x" as written can only be an anchor declared as "#x".
    if (m_anchorWithNumberSign || !target.startsWith('#')) {
        const auto it = LINKS.constFind(target);
        if (it != LINKS.constEnd() && !it.value().isEmpty())
            return it.value();
    }
    // An empty page, left when the document has no heading after the anchor, counts as not found.
    // The sign is now dropped, so "#setup" finds an anchor declared as "setup".
    const QByteArray bare = withoutNumberSign(target);
    const auto it = LINKS.constFind(bare);
    if (it != LINKS.constEnd() && !it.value().isEmpty())
        return it.value();
    // Links may also differ from their anchor in letter case or the number
    // sign: a second map, first declaration first, made when first needed.
    if (!m_linksFoldedBuilt) {
        // The map is built once from LINKS and not updated, so a lookup has to wait until the
        // first pass has ended. run() discards the old map between the passes.
        m_linksFoldedBuilt = true;
        m_linksFolded.reserve(linkOrder.size());
        for (const QByteArray &name : std::as_const(linkOrder)) {
            const QByteArray page = LINKS.value(name);
            if (page.isEmpty())
                continue;
            const int before = m_linksFolded.size();
            // "Setup" and "setup" share the key "setup"; the size grows only for the first of
            // them, so its page stays.
            QByteArray &first = m_linksFolded[withoutNumberSign(name).toLower()];
            if (m_linksFolded.size() != before)
                first = page;
        }
    }
    return m_linksFolded.value(bare.toLower());
}

QString HTMLTopicSplitter::text(const QByteArray &bytes) const
{
    return m_codec ? m_codec->toUnicode(bytes) : helptext::decode(bytes);
}

void HTMLTopicSplitter::write(View bytes)
{
    // Text held back goes to m_moved even while a page is open. With nothing held and no page
    // open, the text stands before the first heading and is dropped.
    if (m_moving)
        m_moved.append(bytes.data(), static_cast<int>(bytes.size()));
    else if (m_pageOpen)
        m_sink->write(bytes);
}

void HTMLTopicSplitter::flushMoved()
{
    if (!m_moving)
        return;
    // Without an open page the held text is dropped, as other text before the first heading is;
    // the second pass then relies on m_orphanAnchors for its anchors.
    m_moving = false;
    if (m_pageOpen)
        m_sink->write(View(m_moved.constData(), static_cast<size_t>(m_moved.size())));
    m_moved.clear();
    m_movedAnchors.clear();
}

void HTMLTopicSplitter::closePage()
{
    if (!m_pageOpen)
        return;
    static const QByteArray stop = helpconst::HTML_FILE_STOP.toLatin1();
    m_sink->write(View(stop.constData(), static_cast<size_t>(stop.size())));
    // Cleared before the sink closes, so that an error there can't lead to a second page ending.
    m_pageOpen = false;
    m_sink->close();
}

QStringList HTMLTopicSplitter::pageNames() const
{
    // file_index holds the number of pages once run() has ended; during the second pass the list
    // covers just the pages opened so far.
    QStringList names;
    for (int i = 0; i < file_index; ++i)
        names << QString::fromLatin1(pageName(i));
    return names;
}

void HTMLTopicSplitter::openHeading(int level)
{
    // The previous page ends without the text in m_moved, which is written to the new page at the
    // end of this method.
    closePage();
    const QByteArray page = pageName(file_index);
    const bool first = file_index == 0;
    ++file_index;
    const QString pageText = QString::fromLatin1(page);
    // Style sheet links are collected until the first heading, so the common page start can't be
    // built earlier. Later pages reuse it.
    if (first)
        m_pageStart = helpconst::htmlFileStart(m_charset, m_styleLinks);
    m_sink->open(pageText);
    m_pageOpen = true;
    m_sink->write(View(m_pageStart.constData(), static_cast<size_t>(m_pageStart.size())));
    if (first) {
        // Anchors of the text before the first heading, which no page shows.
        for (const QByteArray &name : std::as_const(m_orphanAnchors)) {
            // A name that contains a double quote needs single quotes around it.
            const char q = name.contains('"') ? '\'' : '"';
            const QByteArray anchor = QByteArrayLiteral("<a id=") + q + name + q + QByteArrayLiteral("></a>");
            m_sink->write(View(anchor.constData(), static_cast<size_t>(anchor.size())));
        }
    }

    // The page name stands in until the closing heading tag supplies the real topic.
    auto subject = std::make_unique<HTMLHelpSubject>(pageText, pageText);
    if (helpconst::ADD_LINKS_TO_INDEX) {
        for (const QByteArray &name : REVERSE_LINK_MAP.value(page)) {
            // m_layoutIds holds names as they were declared, so the sign is removed only for the
            // other test and for the keyword.
            if (!isGeneratedId(withoutNumberSign(name)) && !m_layoutIds.contains(name))
                subject->keywords << text(withoutNumberSign(name));
        }
    }
    subject->level = level;
    // A held-back anchor comes before the heading's own id, which Pass1_OnToken uses only while
    // this is still empty.
    if (m_moving && !m_movedAnchors.isEmpty())
        subject->anchor = text(m_movedAnchors.first());

    // The nearest lower level present, from level-1 down to 1.
    HTMLHelpSubject *parent = nullptr;
    if (level != 1) {
        // lowerBound finds the first level not below this one, and the entry before it is the
        // nearest lower level. With levels 1 and 2 present, a heading of level 4 reaches the end,
        // steps back and goes under level 2.
        auto it = m_project.levels.lowerBound(level);
        if (it != m_project.levels.begin()) {
            --it;
            // "h0" and negative levels can be parsed but don't act as parents.
            if (it.key() >= 1)
                parent = it.value();
        }
    }
    // Without a lower level the heading is a topic of the top; it stands
    // for its own level only, so that headings of the same level after it
    // (a document starting with h2) stay its siblings.
    HTMLHelpSubject *placed = parent ? parent->addSubject(std::move(subject))
                                     : m_project.root.addSubject(std::move(subject));
    // Replaces an earlier heading of the same level, so deeper headings that follow go under this
    // one. The subject itself has been moved into the tree; from here on only the returned pointer
    // is usable.
    m_project.levels.insert(level, placed);
    m_project.last_subject = placed;
    m_headingOpen = true;
    m_headingText.clear();
    m_headingLinkAt = -1;
    // The held-back anchors open the new page.
    flushMoved();
}

// Returns the new target for a link, or an empty one after a warning when nothing fits. Anchors of
// the document are tried before linked files, so a name found in both means the anchor. The
// fragment keeps its written form: with the anchor on the third page, "setup" and "#setup" both
// become file2.htm#setup.
QByteArray HTMLTopicSplitter::linkTarget(View target)
{
    const QByteArray wanted = bytes(target);
    QByteArray page = lookUpLink(wanted);
    if (!page.isEmpty())
        return page + (wanted.startsWith('#') ? QByteArray() : QByteArrayLiteral("#")) + wanted;
    if (m_linked && !isFragmentReference(target)) {
        const LinkedFiles::Target t = m_linked->resolve(target);
        if (t.kind == LinkedFiles::Kind::File && !t.renamed.isEmpty())
            return t.renamed + (t.fragment.isEmpty() ? QByteArray() : '#' + t.fragment);
        // A file that keeps its name needs no change; the caller sees the same target and copies
        // the tag as it is.
        if (t.kind == LinkedFiles::Kind::File)
            return wanted;
        // The link names the document itself, which is now split, so its fragment decides the
        // page. No fragment means the first page.
        if (t.kind == LinkedFiles::Kind::Document) {
            page = t.fragment.isEmpty() ? QByteArray() : lookUpLink(t.fragment);
            if (!page.isEmpty())
                return page + '#' + t.fragment;
            // While file_index is 0 no page has been opened, and a missing anchor is passed over
            // without a warning.
            if (t.fragment.isEmpty() || file_index == 0)
                return pageName(0);
            // An anchor the document lacks: its first page at least.
            warn(QStringLiteral("Warning, link '") + text(wanted) + QStringLiteral("' names no anchor of the document."));
            return pageName(0);
        }
    }
    warn(QStringLiteral("Warning, link '") + text(wanted) + QStringLiteral("' invalid or external."));
    return QByteArray();
}

void HTMLTopicSplitter::writeTag(View tag)
{
    // parse removed the brackets. The pieces go through write(), so the tag is held back or
    // dropped along with the text around it.
    write("<");
    write(tag);
    write(">");
}

void HTMLTopicSplitter::noteHeadingLink(View tag, bool closing)
{
    if (!m_headingOpen)
        return;
    if (!closing) {
        // Remembers where the link's text begins in the title. For a heading "Setup" followed by a
        // headerlink with a pilcrow, this is 5; the closing tag finds the pilcrow after it and
        // cuts the title back to "Setup". The page itself still shows the mark.
        m_headingLinkAt = m_headingText.size();
        m_headingLinkIsMark = hasClass(tag, "headerlink") || hasClass(tag, "anchor") || hasClass(tag, "mark");
        return;
    }
    // A closing tag without an opening one inside this heading has nothing to cut.
    if (m_headingLinkAt < 0)
        return;
    // A permalink is no part of the title.
    const QByteArray linkText = m_headingText.mid(m_headingLinkAt);
    if (m_headingLinkIsMark || isPermalinkMark(htmltext::plainText(text(linkText))))
        m_headingText.truncate(m_headingLinkAt);
    m_headingLinkAt = -1;
}

void HTMLTopicSplitter::Pass1_OnToken(View tag)
{
    const TagWords w = tagWords(tag);
    int level = 0;
    const bool comment = !tag.empty() && tag[0] == '!';
    // A heading's own anchors don't start this, since they belong to the page the heading opens.
    // Once it has begun, write() also holds back the tags and blank text that follow, so their
    // order is kept. Pass0_OnToken moves the same anchors in LINKS.
    if (!comment && !m_moving && declaresAnchor(tag) && !isHeading(w.first, level)) {
        // Held back until text shows it belongs here, or a heading takes it.
        m_moving = true;
    }
    if (m_moving)
        forEachAnchor(tag, [&](View name) { m_movedAnchors << bytes(name); });
    if (isClosingHeading(w.first)) {
        // A closing tag of any level ends the open heading; without an open one it leaves the
        // topic alone.
        if (m_headingOpen && m_project.last_subject) {
            // The title is decoded in one go, after noteHeadingLink has taken out the permalinks.
            const QString topic = htmltext::plainText(text(m_headingText));
            m_project.last_subject->topic = topic;
            if (m_project.last_subject->keywords.isEmpty())
                m_project.last_subject->keywords << topic;
            else
                m_project.last_subject->keywords[0] = topic;
        }
        m_headingOpen = false;
    } else if (isHeading(w.first, level)) {
        // Opens the page before the tag is written at the end, so the heading itself stands on its
        // own page.
        openHeading(level);
        if (m_project.last_subject && m_project.last_subject->anchor.isEmpty())
            forEachAnchor(tag, [&](View name) {
                if (m_project.last_subject->anchor.isEmpty())
                    m_project.last_subject->anchor = text(bytes(name));
            });
    } else if (m_headingOpen && m_project.last_subject && m_project.last_subject->anchor.isEmpty()) {
        // An anchor inside the heading (Doxygen's group headers).
        forEachAnchor(tag, [&](View name) {
            if (m_project.last_subject->anchor.isEmpty())
                m_project.last_subject->anchor = text(bytes(name));
        });
    }
    if (comment) {
        // Copied unchanged, since what looks like an attribute inside a comment is not a
        // reference.
        writeTag(tag);
        return;
    }
    const bool isA = equalsLower(w.first, "a");
    if (isA)
        noteHeadingLink(tag, false);
    else if (equalsLower(w.first, "/a"))
        noteHeadingLink(tag, true);
    // No page would show this link, so it is not resolved and gives no warning. Other tags go on,
    // because style sheets are found before the first page.
    if (isA && !m_pageOpen && !m_moving)
        return;
    // References: links are pointed at their pages; files beside the document are taken.
    size_t written = 0;
    bool rewritten = false;
    forEachAttribute(tag, [&](const Attribute &a) {
        const bool href = equalsLower(a.name, "href");
        if (!href && !equalsLower(a.name, "src"))
            return false;
        // For these references resolve() is called but the tag stays as written. The search goes
        // on, as one tag can carry several of them.
        if (!isA || !href) {
            // Before the first page only the head's style sheets are of use.
            const bool headSheet = file_index == 0 && isStyleSheetLink(tag);
            if (m_linked && !isFragmentReference(a.value) && (m_pageOpen || m_moving || headSheet)) {
                const LinkedFiles::Target t = m_linked->resolve(a.value);
                // The style sheets of the document's head go into every page's head.
                if (t.kind == LinkedFiles::Kind::File && headSheet)
                    m_styleLinks += QByteArrayLiteral("\n<link rel='stylesheet' type='text/css' href='") + bytes(a.value)
                        + QByteArrayLiteral("'>");
            }
            return false;
        }
        // The first href of an a element ends the search. An empty or unchanged target leaves the
        // tag to the plain copy at the end.
        const QByteArray target = linkTarget(a.value);
        if (target.isEmpty())
            return true;
        if (target == bytes(a.value))
            return true;
        // Other attributes stay where they stand; only the target changes.
        if (!rewritten)
            write("<");
        // With the tag a class="c" href="#setup" id="k" the attribute spans 12 to 25: the first 12
        // characters are copied, the new href follows, and the rest from 25 on is written after
        // the loop.
        write(tag.substr(written, a.begin - written));
        const QByteArray attribute = QByteArrayLiteral("href=\"") + target + '"';
        write(View(attribute.constData(), static_cast<size_t>(attribute.size())));
        written = a.end;
        rewritten = true;
        return true;
    });
    if (rewritten) {
        write(tag.substr(written));
        write(">");
        return;
    }
    writeTag(tag);
}

void HTMLTopicSplitter::Pass1_OnBody(View text)
{
    last_body = text;
    // Held-back tags stand before this text in the document, so they must be written first.
    // Visible text also shows that they belong to the current page.
    if (!isBlankText(text))
        flushMoved();
    // Collected as undecoded bytes; the codec and the entities are applied when the heading
    // closes.
    if (m_headingOpen)
        m_headingText.append(text.data(), static_cast<int>(text.size()));
    write(text);
}

void HTMLTopicSplitter::Pass1_OnRaw(View text)
{
    // Script or style content ends the holding back like visible text does, but it is not added to
    // the heading's title.
    if (!isBlankText(text))
        flushMoved();
    write(text);
}

void HTMLTopicSplitter::run()
{
    // The state of an earlier run is dropped first, since old anchors would show up as used more
    // than once and old levels would serve as parents.
    LINKS.clear();
    linkOrder.clear();
    m_anchorWithNumberSign = false;
    REVERSE_LINK_MAP.clear();
    m_pendingAnchors.clear();
    m_runAnchors.clear();
    m_orphanAnchors.clear();
    m_layoutIds.clear();
    m_project.levels.clear();
    m_project.last_subject = nullptr;
    m_headingOpen = false;
    m_headingText.clear();
    m_headingLinkAt = -1;
    m_moving = false;
    m_moved.clear();
    m_movedAnchors.clear();
    m_styleLinks.clear();
    last_filename.clear();
    last_body = View();
    // The codec has to be chosen before the first pass, whose warnings already decode anchor
    // names.
    m_charset = htmltext::documentCharset(m_source);
    m_codec = htmltext::codecFor(m_charset);

    file_index = 0;
    ParseData([this](View t) { Pass0_OnBody(t); }, [this](View t) { Pass0_OnToken(t); });
    // The number of pages is known here, before the first of them is written.
    if (pagesFound)
        pagesFound(file_index);
    m_linksFolded.clear();
    m_linksFoldedBuilt = false;
    REVERSE_LINK_MAP.reserve(file_index);
    // Following linkOrder keeps the anchors of a page, and so its keywords, in the order of their
    // first declaration.
    for (const QByteArray &name : std::as_const(linkOrder)) {
        const QByteArray page = LINKS.value(name);
        if (!page.isEmpty())
            REVERSE_LINK_MAP[page].append(name);
    }
    // Counting starts again, so the second pass gives each heading the page name that the first
    // pass stored in LINKS.
    file_index = 0;
    m_pageStart = helpconst::htmlFileStart(m_charset);
    ParseData([this](View t) { Pass1_OnBody(t); }, [this](View t) { Pass1_OnToken(t); },
              [this](View t) { Pass1_OnRaw(t); });
    // Anchors after the last visible text meet no further heading and stay on the last page. They
    // must be written before closePage() ends it.
    flushMoved();
    closePage();
}

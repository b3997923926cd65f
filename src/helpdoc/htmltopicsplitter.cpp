#include "htmltopicsplitter.h"

#include "helpconst.h"
#include "helptext.h"
#include "htmltext.h"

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

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

char lower(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

QByteArray lowerBytes(View v)
{
    QByteArray out(static_cast<int>(v.size()), Qt::Uninitialized);
    for (size_t i = 0; i < v.size(); ++i)
        out[static_cast<int>(i)] = lower(v[i]);
    return out;
}

bool equalsLower(View word, View lowerText)
{
    if (word.size() != lowerText.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (lower(word[i]) != lowerText[i])
            return false;
    }
    return true;
}

bool startsWithLower(View word, View lowerText)
{
    return word.size() >= lowerText.size() && equalsLower(word.substr(0, lowerText.size()), lowerText);
}

QByteArray bytes(View v)
{
    return QByteArray(v.data(), static_cast<int>(v.size()));
}

// The first two blank-separated words of a tag, with the second's offset.
struct TagWords
{
    View first;
    View second;
    size_t secondAt = 0;
};

TagWords tagWords(View tag)
{
    TagWords w;
    size_t i = 0;
    const size_t n = tag.size();
    while (i < n && isSpace(tag[i]))
        ++i;
    size_t s = i;
    while (i < n && !isSpace(tag[i]))
        ++i;
    w.first = tag.substr(s, i - s);
    while (i < n && isSpace(tag[i]))
        ++i;
    s = i;
    while (i < n && !isSpace(tag[i]))
        ++i;
    w.second = tag.substr(s, i - s);
    w.secondAt = s;
    return w;
}

// An attribute value starting at `at`: double-quoted, single-quoted or bare.
View attributeValue(View tag, size_t at)
{
    if (at >= tag.size())
        return {};
    const char q = tag[at];
    if (q == '"' || q == '\'') {
        const size_t end = tag.find(q, at + 1);
        return tag.substr(at + 1, end == View::npos ? View::npos : end - at - 1);
    }
    size_t end = at;
    while (end < tag.size() && !isSpace(tag[end]))
        ++end;
    return tag.substr(at, end - at);
}

// One attribute of a tag: its name, its value (quotes removed) and the
// span [begin, end) of the whole attribute in the tag.
struct Attribute
{
    View name;
    View value;
    size_t begin = 0;
    size_t end = 0;
};

// Calls f for every attribute after the tag's first word, until f returns true.
template<class F>
void forEachAttribute(View tag, F f)
{
    const size_t n = tag.size();
    size_t i = 0;
    while (i < n && isSpace(tag[i]))
        ++i;
    while (i < n && !isSpace(tag[i]))
        ++i;
    while (i < n) {
        while (i < n && isSpace(tag[i]))
            ++i;
        if (i >= n)
            return;
        Attribute a;
        a.begin = i;
        while (i < n && !isSpace(tag[i]) && tag[i] != '=')
            ++i;
        a.name = tag.substr(a.begin, i - a.begin);
        size_t k = i;
        while (k < n && isSpace(tag[k]))
            ++k;
        if (k < n && tag[k] == '=') {
            ++k;
            while (k < n && isSpace(tag[k]))
                ++k;
            a.value = attributeValue(tag, k);
            i = k + a.value.size();
            if (k < n && (tag[k] == '"' || tag[k] == '\''))
                i = std::min(n, i + 2);
        }
        a.end = i;
        if (f(a))
            return;
    }
}

// Heading level of a first word "h<number>" (after `prefix` letters), or nothing.
bool headingLevel(View word, size_t prefix, int &level)
{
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
    return QByteArrayLiteral("file") + QByteArray::number(index) + QByteArrayLiteral(".htm");
}

QByteArray withoutNumberSign(const QByteArray &name)
{
    return name.startsWith('#') ? name.mid(1) : name;
}

// The list of the pages the last run wrote, in the page directory.
const char kPageList[] = ".kestrom-pages";

class FilePageSink : public PageSink
{
public:
    explicit FilePageSink(QString directory) : m_dir(std::move(directory)), m_crlf(helptext::lineEnd() == "\r\n")
    {
        removeEarlierPages();
    }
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
        m_list.write(QFile::encodeName(name) + '\n');
        m_path = m_dir + QLatin1Char('/') + name;
#ifdef Q_OS_WIN
        m_file = _wfopen(reinterpret_cast<const wchar_t *>(m_path.utf16()), L"wb");
#else
        m_file = std::fopen(QFile::encodeName(m_path).constData(), "wb");
#endif
        if (!m_file)
            throw OSError(osErrorText(errno, m_path));
        std::setvbuf(m_file, nullptr, _IONBF, 0);
        m_buffer.clear();
    }

    void write(std::string_view text) override
    {
        if (!m_crlf) {
            m_buffer.append(text.data(), text.size());
        } else {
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
        if (m_buffer.size() >= kFlushAt)
            flush();
    }

    void close() override
    {
        if (!m_file)
            return;
        flush();
        const bool failed = std::ferror(m_file) != 0;
        const bool closeFailed = std::fclose(m_file) != 0;
        m_file = nullptr;
        if (failed || closeFailed)
            throw lastOsError(m_path, EIO);
    }

private:
    void removeEarlierPages()
    {
        QFile list(m_dir + QLatin1Char('/') + QLatin1String(kPageList));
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
            m_buffer.clear();
            throw lastOsError(m_path, EIO);
        }
        m_buffer.clear();
    }

    std::string m_buffer;
    QFile m_list;
    QString m_dir;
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
        throw OSError(osErrorText(!info.exists() ? ENOENT : info.isDir() ? EISDIR : EACCES, path));
    }
    QByteArray data = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw OSError(osErrorText(EIO, path));
    helptext::normaliseLineEnds(data);
    return data;
}

void HTMLTopicSplitter::recordAnchor(const QByteArray &name)
{
    if (name.isEmpty())
        return;
    const int before = LINKS.size();
    QByteArray &page = LINKS[name];
    const bool known = LINKS.size() == before;
    if (known) {
        warn(QStringLiteral("Warning, link '") + text(name) + QStringLiteral("' is used more than once."));
    } else {
        linkOrder.append(name);
        m_anchorWithNumberSign = m_anchorWithNumberSign || name.startsWith('#');
        // Before the first heading an anchor waits for the first page.
        if (last_filename.isEmpty())
            m_pendingAnchors.append(name);
    }
    page = last_filename;
}

void HTMLTopicSplitter::Pass0_OnToken(View tag)
{
    const TagWords w = tagWords(tag);
    int level = 0;
    if (isHeading(w.first, level)) {
        last_filename = pageName(file_index);
        ++file_index;
        for (const QByteArray &name : std::as_const(m_pendingAnchors))
            LINKS.insert(name, last_filename);
        m_pendingAnchors.clear();
    }
    // An anchor is an a element's name, or any element's id; one tag with
    // both names the same anchor once.
    const bool isA = equalsLower(w.first, "a");
    View named;
    forEachAttribute(tag, [&](const Attribute &a) {
        const bool name = isA && equalsLower(a.name, "name");
        if (!name && !equalsLower(a.name, "id"))
            return false;
        if (named.data() && named == a.value)
            return false;
        named = a.value;
        recordAnchor(bytes(a.value));
        return false;
    });
}

QByteArray HTMLTopicSplitter::lookUpLink(const QByteArray &target) const
{
    // A target "#x" as written can only be an anchor declared as "#x".
    if (m_anchorWithNumberSign || !target.startsWith('#')) {
        const auto it = LINKS.constFind(target);
        if (it != LINKS.constEnd() && !it.value().isEmpty())
            return it.value();
    }
    const QByteArray bare = withoutNumberSign(target);
    const auto it = LINKS.constFind(bare);
    if (it != LINKS.constEnd() && !it.value().isEmpty())
        return it.value();
    // Links may also differ from their anchor in letter case or the number
    // sign: a second map, first declaration first, made when first needed.
    if (!m_linksFoldedBuilt) {
        m_linksFoldedBuilt = true;
        m_linksFolded.reserve(linkOrder.size());
        for (const QByteArray &name : std::as_const(linkOrder)) {
            const QByteArray page = LINKS.value(name);
            if (page.isEmpty())
                continue;
            const int before = m_linksFolded.size();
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

void HTMLTopicSplitter::closePage()
{
    if (!m_pageOpen)
        return;
    static const QByteArray stop = helpconst::HTML_FILE_STOP.toLatin1();
    m_sink->write(View(stop.constData(), static_cast<size_t>(stop.size())));
    m_pageOpen = false;
    m_sink->close();
}

void HTMLTopicSplitter::openHeading(int level)
{
    closePage();
    const QByteArray page = pageName(file_index);
    ++file_index;
    const QString pageText = QString::fromLatin1(page);
    m_sink->open(pageText);
    m_pageOpen = true;
    m_sink->write(View(m_pageStart.constData(), static_cast<size_t>(m_pageStart.size())));

    auto subject = std::make_unique<HTMLHelpSubject>(pageText, pageText);
    if (helpconst::ADD_LINKS_TO_INDEX) {
        for (const QByteArray &name : REVERSE_LINK_MAP.value(page))
            subject->keywords << text(withoutNumberSign(name));
    }
    subject->level = level;

    // The nearest lower level present, from level-1 down to 1.
    HTMLHelpSubject *parent = nullptr;
    if (level != 1) {
        auto it = m_project.levels.lowerBound(level);
        if (it != m_project.levels.begin()) {
            --it;
            if (it.key() >= 1)
                parent = it.value();
        }
    }
    HTMLHelpSubject *placed = nullptr;
    if (parent) {
        placed = parent->addSubject(std::move(subject));
    } else {
        placed = m_project.root.addSubject(std::move(subject));
        m_project.levels.insert(1, placed);
    }
    m_project.levels.insert(level, placed);
    m_project.last_subject = placed;
    m_headingOpen = true;
    m_headingText.clear();
}

void HTMLTopicSplitter::rewriteLink(View tag, View target, size_t attributeBegin, size_t attributeEnd,
                                    bool asWritten)
{
    const QByteArray wanted = bytes(target);
    const QByteArray page = lookUpLink(wanted);
    if (page.isEmpty()) {
        warn(QStringLiteral("Warning, link '") + text(wanted) + QStringLiteral("' invalid or external."));
        // Kept whole: an outside link still works, and its closing tag has its opening one.
        m_sink->write("<");
        m_sink->write(tag);
        m_sink->write(">");
        return;
    }
    const QByteArray href = QByteArrayLiteral("href=\"") + page
        + (wanted.startsWith('#') ? QByteArray() : QByteArrayLiteral("#")) + wanted + '"';
    if (asWritten) {
        // The plain form <a href=...> is written as it always was.
        const QByteArray link = QByteArrayLiteral("<a ") + href + '>';
        m_sink->write(View(link.constData(), static_cast<size_t>(link.size())));
        return;
    }
    // Other attributes stay where they stand; only the target changes.
    m_sink->write("<");
    m_sink->write(tag.substr(0, attributeBegin));
    m_sink->write(View(href.constData(), static_cast<size_t>(href.size())));
    m_sink->write(tag.substr(attributeEnd));
    m_sink->write(">");
}

void HTMLTopicSplitter::Pass1_OnToken(View tag)
{
    const TagWords w = tagWords(tag);
    int level = 0;
    if (isClosingHeading(w.first)) {
        if (m_headingOpen && m_project.last_subject) {
            const QString topic = htmltext::plainText(text(m_headingText));
            m_project.last_subject->topic = topic;
            if (m_project.last_subject->keywords.isEmpty())
                m_project.last_subject->keywords << topic;
            else
                m_project.last_subject->keywords[0] = topic;
        }
        m_headingOpen = false;
    } else if (equalsLower(w.first, "a")) {
        if (!m_pageOpen)
            return;
        if (startsWithLower(w.second, "href=")) {
            rewriteLink(tag, attributeValue(tag, w.secondAt + 5), 0, 0, true);
            return;
        }
        bool linked = false;
        forEachAttribute(tag, [&](const Attribute &a) {
            if (!equalsLower(a.name, "href"))
                return false;
            rewriteLink(tag, a.value, a.begin, a.end, false);
            linked = true;
            return true;
        });
        if (linked)
            return;
    } else if (isHeading(w.first, level)) {
        openHeading(level);
    }
    if (m_pageOpen) {
        m_sink->write("<");
        m_sink->write(tag);
        m_sink->write(">");
    }
}

void HTMLTopicSplitter::Pass1_OnBody(View text)
{
    last_body = text;
    if (m_headingOpen)
        m_headingText.append(text.data(), static_cast<int>(text.size()));
    if (m_pageOpen)
        m_sink->write(text);
}

void HTMLTopicSplitter::Pass1_OnRaw(View text)
{
    if (m_pageOpen)
        m_sink->write(text);
}

void HTMLTopicSplitter::run()
{
    LINKS.clear();
    linkOrder.clear();
    m_anchorWithNumberSign = false;
    REVERSE_LINK_MAP.clear();
    m_pendingAnchors.clear();
    m_project.levels.clear();
    m_project.last_subject = nullptr;
    m_headingOpen = false;
    m_headingText.clear();
    last_filename.clear();
    last_body = View();
    m_charset = htmltext::documentCharset(m_source);
    m_codec = htmltext::codecFor(m_charset);
    m_pageStart = helpconst::htmlFileStart(m_charset);

    file_index = 0;
    ParseData([this](View t) { Pass0_OnBody(t); }, [this](View t) { Pass0_OnToken(t); });
    if (pagesFound)
        pagesFound(file_index);
    m_linksFolded.clear();
    m_linksFoldedBuilt = false;
    REVERSE_LINK_MAP.reserve(file_index);
    for (const QByteArray &name : std::as_const(linkOrder)) {
        const QByteArray page = LINKS.value(name);
        if (!page.isEmpty())
            REVERSE_LINK_MAP[page].append(name);
    }
    file_index = 0;
    ParseData([this](View t) { Pass1_OnBody(t); }, [this](View t) { Pass1_OnToken(t); },
              [this](View t) { Pass1_OnRaw(t); });
    closePage();
}

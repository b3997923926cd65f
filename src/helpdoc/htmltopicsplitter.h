#pragma once
// HTMLTopicSplitter cuts one HTML document into topic pages: every heading
// tag starts a page "file<N>.htm", the pages form the project's topic tree by
// heading level, links to anchors (name= or id=) are pointed at the page
// that holds the anchor, and anchor names become index keywords of their
// pages. A topic's title is its heading's plain text.
//
// It does not parse HTML: it cuts the text at angle brackets into tags and
// text runs and looks at the first words of each tag; comments, scripts and
// styles are passed through whole. The document is held as bytes (any
// ASCII-compatible encoding, declared again in every page's head), scanned
// once per pass, and pages are streamed to a PageSink as pass 1 runs.
//
// Each run starts from empty anchor maps and an empty level map, so a
// second run in the same process repeats nothing of the first.
#include "htmlhelpproject.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <cstring>
#include <functional>
#include <memory>
#include <string_view>
#include <utility>

class QTextCodec;

// Where the pages go. open() starts a page (ending none); close() ends the
// open one. Failures throw OSError.
class PageSink
{
public:
    virtual ~PageSink() = default;
    virtual void open(const QString &name) = 0;
    virtual void write(std::string_view bytes) = 0;
    virtual void close() = 0;
};

// Writes pages as files into a directory, with the platform's line ends.
// The names of the pages it writes are kept in a list in that directory, and
// the pages of the list left by an earlier sink are removed first; no other
// file there is touched.
std::unique_ptr<PageSink> makeFilePageSink(const QString &directory);

class HTMLTopicSplitter
{
public:
    using View = std::string_view;

    HTMLTopicSplitter(HTMLHelpProject &project, QByteArray source, std::unique_ptr<PageSink> sink);

    // The whole splitting run: pass 0, the reverse map, pass 1, last page closed.
    void run();

    // The tokenizer: ontoken gets each tag without its brackets, onbody each
    // text run, in document order. An unterminated last tag is dropped.
    // Comments are delivered whole as one tag ("!-- ... --"); the content of
    // script and style elements goes to onraw (to onbody in the short form).
    template<class Body, class Token, class Raw>
    void ParseData(Body &&onbody, Token &&ontoken, Raw &&onraw) const;
    template<class Body, class Token>
    void ParseData(Body &&onbody, Token &&ontoken) const
    {
        ParseData(onbody, std::forward<Token>(ontoken), onbody);
    }

    void Pass0_OnToken(View tag);
    void Pass0_OnBody(View) {}
    void Pass1_OnToken(View tag);
    void Pass1_OnBody(View text);
    void Pass1_OnRaw(View text);

    static int isnumeric(View text);

    // Anchor name → page; names in the order they were first declared.
    QHash<QByteArray, QByteArray> LINKS;
    QList<QByteArray> linkOrder;
    // Page → anchor names on it.
    QHash<QByteArray, QList<QByteArray>> REVERSE_LINK_MAP;

    int file_index = 0;
    QByteArray last_filename;
    View last_body;  // points into the source

    // Receives the two warnings; prints them on standard output by default.
    std::function<void(const QString &)> warn;

    // Told how many pages pass 0 found, before pass 1 writes them.
    std::function<void(int pages)> pagesFound;

    // Reads the source document in the platform's 8-bit code page with every
    // line end as LF; throws OSError when it cannot be read.
    static QByteArray readSource(const QString &path);

    // The document's encoding, found by run() and declared in every page.
    const QByteArray &charset() const { return m_charset; }

private:
    void closePage();
    void openHeading(int level);
    QByteArray lookUpLink(const QByteArray &target) const;
    void recordAnchor(const QByteArray &name);
    void rewriteLink(View tag, View target, size_t attributeBegin, size_t attributeEnd, bool asWritten);
    QString text(const QByteArray &bytes) const;

    HTMLHelpProject &m_project;
    QByteArray m_source;
    std::unique_ptr<PageSink> m_sink;
    bool m_pageOpen = false;
    // Anchors seen before the first heading, waiting for its page.
    QList<QByteArray> m_pendingAnchors;
    // Anchor names without "#", lower-cased → page (first declaration wins);
    // made on the first link that needs it.
    mutable QHash<QByteArray, QByteArray> m_linksFolded;
    mutable bool m_linksFoldedBuilt = false;
    QByteArray m_charset;
    QTextCodec *m_codec = nullptr;
    QByteArray m_pageStart;
    bool m_anchorWithNumberSign = false;
    // Text of the heading being read (from its tag to its closing tag).
    bool m_headingOpen = false;
    QByteArray m_headingText;
};

// Does a tag open an element whose content is raw text (script, style)?
inline bool opensRawText(std::string_view tag)
{
    for (std::string_view name : {std::string_view("script"), std::string_view("style")}) {
        if (tag.size() < name.size())
            continue;
        bool same = true;
        for (size_t i = 0; i < name.size() && same; ++i)
            same = (tag[i] | 0x20) == name[i];
        if (same && (tag.size() == name.size() || tag[name.size()] == ' ' || tag[name.size()] == '\t'
                     || tag[name.size()] == '\n' || tag[name.size()] == '/'))
            return true;
    }
    return false;
}

// Where the raw text that starts at `from` ends: at "</" followed by the
// element's name in any case, or at the end.
inline size_t rawTextEnd(const char *data, size_t n, size_t from, std::string_view tag)
{
    const size_t nameLength = (tag[1] | 0x20) == 'c' ? 6 : 5;
    size_t i = from;
    while (i < n) {
        const void *lt = std::memchr(data + i, '<', n - i);
        if (!lt)
            return n;
        i = static_cast<size_t>(static_cast<const char *>(lt) - data);
        if (i + 1 + nameLength < n && data[i + 1] == '/') {
            bool same = true;
            for (size_t k = 0; k < nameLength && same; ++k)
                same = (data[i + 2 + k] | 0x20) == (tag[k] | 0x20);
            if (same)
                return i;
        }
        ++i;
    }
    return n;
}

template<class Body, class Token, class Raw>
void HTMLTopicSplitter::ParseData(Body &&onbody, Token &&ontoken, Raw &&onraw) const
{
    // Character by character in effect, but a text run ends only at the next
    // "<", so it is found with memchr.
    const char *data = m_source.constData();
    const size_t n = static_cast<size_t>(m_source.size());
    const View all(data, n);
    size_t i = 0;
    while (i < n) {
        const char c = data[i];
        if (c == '<') {
            // A comment is one tag, whatever it holds.
            if (i + 3 < n && data[i + 1] == '!' && data[i + 2] == '-' && data[i + 3] == '-') {
                const size_t end = all.find("-->", i + 4);
                if (end == View::npos)
                    return;  // an open comment is dropped like an open tag
                ontoken(View(data + i + 1, end + 2 - (i + 1)));
                i = end + 3;
                continue;
            }
            // A tag; a "<" inside it restarts it there.
            size_t start = i + 1;
            size_t j = start;
            while (j < n && data[j] != '>') {
                if (data[j] == '<')
                    start = j + 1;
                ++j;
            }
            if (j >= n)
                return;  // an open tag without its ">" is dropped
            const View tag(data + start, j - start);
            ontoken(tag);
            i = j + 1;
            // Script and style content is for the browser, not markup to split.
            if (opensRawText(tag)) {
                const size_t end = rawTextEnd(data, n, i, tag);
                if (end > i)
                    onraw(View(data + i, end - i));
                i = end;
            }
        } else if (c == '>') {
            ++i;  // no tag and no text run open: skipped
        } else {
            const void *lt = std::memchr(data + i, '<', n - i);
            const size_t end = lt ? static_cast<size_t>(static_cast<const char *>(lt) - data) : n;
            onbody(View(data + i, end - i));
            i = end;
        }
    }
}

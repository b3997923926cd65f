#pragma once
// HTMLTopicSplitter cuts one HTML document into topic pages: every heading
// tag starts a page "file<N>.htm", the pages form the project's topic tree by
// heading level, links to named anchors are pointed at the page that holds
// the anchor, and anchor names become index keywords of their pages.
//
// It does not parse HTML: it cuts the text at angle brackets into tags and
// text runs and looks at the first words of each tag. The document is held
// as bytes in the platform's 8-bit code page (ASCII-compatible), scanned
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
    template<class Body, class Token>
    void ParseData(Body &&onbody, Token &&ontoken) const;

    void Pass0_OnToken(View tag);
    void Pass0_OnBody(View) {}
    void Pass1_OnToken(View tag);
    void Pass1_OnBody(View text);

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

    // Reads the source document in the platform's 8-bit code page with every
    // line end as LF; throws OSError when it cannot be read.
    static QByteArray readSource(const QString &path);

private:
    void closePage();
    void openHeading(int level);
    QByteArray lookUpLink(const QByteArray &target) const;

    HTMLHelpProject &m_project;
    QByteArray m_source;
    std::unique_ptr<PageSink> m_sink;
    bool m_pageOpen = false;
    // Anchors seen before the first heading, waiting for its page.
    QList<QByteArray> m_pendingAnchors;
    // Anchor names without "#", lower-cased → page (first declaration wins).
    QHash<QByteArray, QByteArray> m_linksFolded;
    bool m_anchorWithNumberSign = false;
    // Text of the heading being read (from its tag to its closing tag).
    bool m_headingOpen = false;
    QByteArray m_headingText;
};

template<class Body, class Token>
void HTMLTopicSplitter::ParseData(Body &&onbody, Token &&ontoken) const
{
    // Character by character in effect, but a text run ends only at the next
    // "<", so it is found with memchr.
    const char *data = m_source.constData();
    const size_t n = static_cast<size_t>(m_source.size());
    size_t i = 0;
    while (i < n) {
        const char c = data[i];
        if (c == '<') {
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
            ontoken(View(data + start, j - start));
            i = j + 1;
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

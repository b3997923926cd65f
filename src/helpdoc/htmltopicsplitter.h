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
// Anchors declared between a topic's last text and the next heading (the
// id of a section, a member's anchor) belong to the heading's page and move
// there with their tags. A heading's title leaves out its permalink mark.
// With linked files given, links to the document itself by its file name
// are links to its anchors, and the files beside it that it links to are
// taken into the project (linkedfiles.h).
//
// Each run starts from empty anchor maps and an empty level map, so a
// second run in the same process repeats nothing of the first.
#include "htmlhelpproject.h"
#include "htmltokens.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <string_view>
#include <utility>

class LinkedFiles;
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

    // Resolves references to files beside the document (none by default).
    void setLinkedFiles(LinkedFiles *linked) { m_linked = linked; }

    // The page that holds an anchor of the document, after run(); empty
    // when there is none.
    QByteArray pageOfAnchor(const QByteArray &name) const { return lookUpLink(name); }

    // The pages written by run(), in order.
    QStringList pageNames() const;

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
    void Pass0_OnBody(View text);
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
    void writeTag(View tag);
    void write(View bytes);
    void flushMoved();
    QByteArray linkTarget(View target);
    void noteHeadingLink(View tag, bool closing);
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
    // A link inside the heading: where its text starts, and whether its
    // class marks it as a permalink.
    int m_headingLinkAt = -1;
    bool m_headingLinkIsMark = false;

    // Pass 0: anchors declared since the last text, which the next heading takes.
    QList<QByteArray> m_runAnchors;
    // Anchors before the first heading that no moved tag carries.
    QList<QByteArray> m_orphanAnchors;
    // Ids of layout elements: link targets, but no index keywords.
    QSet<QByteArray> m_layoutIds;
    // Pass 1: tags from the first anchor after the last text, held back for
    // the next heading's page; the anchors they declare.
    bool m_moving = false;
    QByteArray m_moved;
    QList<QByteArray> m_movedAnchors;

    LinkedFiles *m_linked = nullptr;
    // Style sheets the document's head links to, for every page's head.
    QByteArray m_styleLinks;
};

template<class Body, class Token, class Raw>
void HTMLTopicSplitter::ParseData(Body &&onbody, Token &&ontoken, Raw &&onraw) const
{
    htmltokens::parse(View(m_source.constData(), static_cast<size_t>(m_source.size())), onbody, ontoken, onraw);
}

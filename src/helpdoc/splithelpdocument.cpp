/*
 * Runs the splitter over the document and then rewrites the project to match what came out. Page
 * bytes flow from the splitter into a file sink, through a counting wrapper if the caller wants
 * progress. The splitter and the linked-files helper work together: the splitter is given the
 * helper before it runs, and the helper later asks it which page holds an anchor.
 */
#include "splithelpdocument.h"

#include "htmlhelpproject.h"
#include "htmltopicsplitter.h"
#include "linkedfiles.h"

#include <startup/output.h>

#include <QFileInfo>

namespace {

// Passes pages on and counts them as they start, for the progress shown.
class CountingPageSink : public PageSink
{
public:
    CountingPageSink(std::unique_ptr<PageSink> inner, std::function<void()> onPage)
        : m_inner(std::move(inner)), m_onPage(std::move(onPage))
    {
    }
    void open(const QString &name) override
    {
        // Called before the inner open, so a page is counted even if opening its file then throws.
        m_onPage();
        m_inner->open(name);
    }
    void write(std::string_view bytes) override { m_inner->write(bytes); }
    void close() override { m_inner->close(); }

private:
    std::unique_ptr<PageSink> m_inner;
    std::function<void()> m_onPage;
};

} // namespace

void splitHelpDocument(HTMLHelpProject &project, const QString &documentPath, const QString &projectDirectory,
                       const SplitProgress &progress)
{
    // Declared before the splitter, which gets a pointer to it, so it is destroyed after the
    // splitter.
    LinkedFiles linked(documentPath, projectDirectory);
    linked.warn = [](const QString &line) { printLine(line); };
    std::unique_ptr<PageSink> sink = makeFilePageSink(projectDirectory);
    if (progress.pageStarted)
        sink = std::make_unique<CountingPageSink>(std::move(sink), progress.pageStarted);
    HTMLTopicSplitter splitter(project, HTMLTopicSplitter::readSource(documentPath), std::move(sink));
    splitter.pagesFound = progress.pagesFound;
    splitter.setLinkedFiles(&linked);
    // The page names and the anchor lookup below draw on the result of this run, so it has to come
    // first.
    splitter.run();
    const QStringList pages = splitter.pageNames();
    const QByteArray first = pages.isEmpty() ? QByteArray() : pages.first().toLatin1();
    linked.copyAll([&splitter](const QByteArray &fragment) { return splitter.pageOfAnchor(fragment); }, first);

    if (!pages.isEmpty()) {
        // The pages hold the whole document; the unsplit copy would only
        // repeat every anchor.
        project.default_topic = pages.first();
        project.root.filename = pages.first();
    }
    // Replaces the former file list. With no pages it starts out empty, while default_topic and
    // root keep what they had.
    project.files = pages;
    for (const QString &file : linked.files()) {
        if (!project.files.contains(file))
            project.files << file;
    }
    // Every page's head names this style sheet.
    const QString sheet = QStringLiteral("formate.css");
    // Listed only if the file is in the project folder, and not twice if the document linked to it
    // as well.
    if (QFileInfo(projectDirectory + QLatin1Char('/') + sheet).isFile() && !project.files.contains(sheet))
        project.files << sheet;
}

// Any bytes as the HTML source: the splitter writes one well-formed page per
// topic, in order, and the index holds one entry per keyword.
#include <helpdoc/helpconst.h>
#include <helpdoc/htmlhelpproject.h>
#include <helpdoc/htmltopicsplitter.h>
#include <startup/genv.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

class CheckingSink : public PageSink
{
public:
    int pages = 0;
    void open(const QString &name) override
    {
        if (m_open || name != QStringLiteral("file%1.htm").arg(pages))
            std::abort();
        m_open = true;
        m_page.clear();
    }
    void write(std::string_view bytes) override
    {
        if (!m_open)
            std::abort();
        m_page.append(bytes.data(), int(bytes.size()));
    }
    void close() override
    {
        // The head names the document's encoding, whichever it is.
        if (!m_open || !m_page.startsWith(helpconst::htmlFileStart(QByteArray()).left(67))
            || !m_page.endsWith(helpconst::HTML_FILE_STOP.toLatin1()))
            std::abort();
        m_open = false;
        ++pages;
    }

private:
    bool m_open = false;
    QByteArray m_page;
};

// Iterative, so that a deep topic tree is the product's to survive, not
// the harness's.
int countSubjects(const HTMLHelpSubject &root, int &keywords)
{
    int n = 0;
    std::vector<const HTMLHelpSubject *> open{&root};
    while (!open.empty()) {
        const HTMLHelpSubject *s = open.back();
        open.pop_back();
        for (const auto &c : s->subjects) {
            keywords += c->keywords.size();
            ++n;
            open.push_back(c.get());
        }
    }
    return n;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    HTMLHelpProject project(helpconst::PROJECT_NAME, helpconst::DEFAULT_TOPIC);
    auto sink = std::make_unique<CheckingSink>();
    CheckingSink *pages = sink.get();
    QByteArray source(reinterpret_cast<const char *>(data), int(size));
    HTMLTopicSplitter splitter(project, source, std::move(sink));
    splitter.warn = [](const QString &) {};
    splitter.run();
    int keywords = 1;  // the root's own entry
    if (countSubjects(project.root, keywords) != pages->pages)
        std::abort();
    if (project.hhkText().count(QStringLiteral("<LI> <OBJECT")) != keywords)
        std::abort();
    return 0;
}

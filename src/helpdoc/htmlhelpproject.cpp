/*
 * Holds a tree of topics and turns it into the three text files of a help project. The text
 * builders only read the tree and return strings, so the tree and the public fields must be filled
 * in before Generate runs; it calls them through the writers, in the order project, index,
 * contents. Index and contents walk the same tree depth first with explicit stacks, and both send
 * their values through helpAttributeValue. An index failure is kept in m_indexFailure until the
 * contents are written.
 */
#include "htmlhelpproject.h"

#include "helptext.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/reports.h>
#include <startup/safesave.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

HTMLHelpSubject::HTMLHelpSubject(std::optional<QString> t, std::optional<QString> f, const QStringList &kw)
    : topic(std::move(t)), filename(std::move(f)), keywords(kw)
{
    // The topic thereby gets an index entry of its own, after those of the given keywords.
    if (topic)
        keywords << *topic;
}

HTMLHelpSubject::~HTMLHelpSubject()
{
    // Each subject's children are moved to this flat list before the subject itself is destroyed,
    // so the destructor that then runs for it finds no children and the call depth stays constant.
    std::vector<std::unique_ptr<HTMLHelpSubject>> pending = std::move(subjects);
    while (!pending.empty()) {
        std::unique_ptr<HTMLHelpSubject> s = std::move(pending.back());
        pending.pop_back();
        for (auto &child : s->subjects)
            pending.push_back(std::move(child));
        s->subjects.clear();
    }
}

HTMLHelpSubject *HTMLHelpSubject::addSubject(std::unique_ptr<HTMLHelpSubject> subject)
{
    subjects.push_back(std::move(subject));
    // The vector may move its pointers when it grows, but the subject stays where it is on the
    // heap, so the returned address holds for as long as the tree keeps the child.
    return subjects.back().get();
}

QString helpAttributeValue(const QString &value, QChar quote, int limit)
{
    // Cut where the written form reaches the limit, its width counted as if
    // the whole value were written.
    const bool entityQuotes = quote == QLatin1Char('"') || value.contains(QLatin1Char('\''));
    // written counts output characters and end counts input ones. With a limit of 5, "a<b" stops
    // after "<": "a" takes 1 and "&lt;" 4, which makes 5, and "b" would make 6.
    int written = 0;
    int end = 0;
    while (end < value.size()) {
        const QChar c = value.at(end);
        int width = 1;
        if (c == QLatin1Char('<') || c == QLatin1Char('>'))
            width = 4;
        else if (c == QLatin1Char('"') && entityQuotes)
            width = 6;
        // Tested before the character is taken, so an entity is written whole or not at all.
        if (written + width > limit)
            break;
        written += width;
        // A surrogate pair is one character.
        end += c.isHighSurrogate() && end + 1 < value.size() && value.at(end + 1).isLowSurrogate() ? 2 : 1;
    }
    // The quote is chosen from the shortened value. If the cut dropped the only single quote, the
    // single quotes around the value stay and double quotes are written as one character; the
    // result is then shorter than counted, never longer.
    QString v = value.left(end);
    // A single quote would end a single-quoted value early, and the help
    // compilers then drop this entry and every one after it.
    if (quote != QLatin1Char('"') && v.contains(QLatin1Char('\'')))
        quote = QLatin1Char('"');
    if (quote == QLatin1Char('"'))
        v.replace(QLatin1Char('"'), QLatin1String("&quot;"));
    v.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    v.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    return quote + v + quote;
}

QString HTMLHelpSubject::AsHHKString() const
{
    // A missing file name is written as an empty Local value. A subject without keywords yields no
    // entry at all.
    const QString file = filename.value_or(QString());
    QString out;
    for (const QString &keyword : keywords) {
        // An empty name makes the compiler fail on the whole index.
        const QString name = keyword.trimmed().isEmpty() ? file : keyword;
        out += QStringLiteral("    <LI> <OBJECT type='text/sitemap'>\n");
        out += QStringLiteral("        <param name='Name'  value=") + helpAttributeValue(name, QLatin1Char('\''), HELP_NAME_LIMIT)
            + QStringLiteral(">\n");
        out += QStringLiteral("        <param name='Local' value=") + helpAttributeValue(file, QLatin1Char('\''))
            + QStringLiteral(">\n");
        out += QStringLiteral("    </OBJECT>");
    }
    return out;
}

// With the subject "manual" the files are manual.hhk, manual.hhc, manual.chm and manual.hhp.
// Without a filename the root has neither topic nor keywords, so hhkText leaves it out, and the
// default topic is empty.
HTMLHelpProject::HTMLHelpProject(const QString &subject, const std::optional<QString> &filename,
                                 const std::optional<QString> &t)
    : root(filename ? HTMLHelpSubject(subject, filename) : HTMLHelpSubject(std::nullopt, std::nullopt)),
      index_file(subject + QStringLiteral(".hhk")),
      toc_file(subject + QStringLiteral(".hhc")),
      compiled_file(subject + QStringLiteral(".chm")),
      project_file(subject + QStringLiteral(".hhp")),
      default_topic(filename.value_or(QString())),
      title(t.value_or(subject))
{
}

void writeHelpTextFile(const QString &path, const QString &text)
{
    // A folder in the file's place is named as such, not as a failed write.
    if (QFileInfo(path).isDir())
        throw OSError(osErrorText(EISDIR, path));
    safeSave(path, helptext::encode(text));
}

// Values go in unescaped, one to a line, so a line break inside a title or file name would start a
// new line of the project file. Without files the [FILES] heading still stands, with nothing under
// it.
QString HTMLHelpProject::hhpText() const
{
    return QStringLiteral("[OPTIONS]\n"
                          "Compatibility=1.1 or later\n")
        + QStringLiteral("Compiled file=") + compiled_file + QLatin1Char('\n')
        + QStringLiteral("Contents file=") + toc_file + QLatin1Char('\n')
        + QStringLiteral("Default topic=") + default_topic + QLatin1Char('\n')
        + QStringLiteral("Display compile progress=No\n"
                         "Full-text search=Yes\n")
        + QStringLiteral("Index file=") + index_file + QLatin1Char('\n')
        + QStringLiteral("Language=") + language + QLatin1Char('\n')
        + QStringLiteral("Title=") + title + QLatin1Char('\n')
        + QStringLiteral("\n[FILES]\n") + (files.isEmpty() ? QString() : files.join(QLatin1Char('\n')) + QLatin1Char('\n'))
        + QStringLiteral("\n[INFOTYPES]\n\n\n");
}

// Writes the descendants of the subject but not the subject itself; the caller adds that one
// first.
void HTMLHelpProject::GenerateHHKRecursive(QString &out, const HTMLHelpSubject &subject) const
{
    // Each frame: a subject and the index of its next child to write.
    std::vector<std::pair<const HTMLHelpSubject *, size_t>> stack{{&subject, 0}};
    while (!stack.empty()) {
        auto &[parent, next] = stack.back();
        if (next >= parent->subjects.size()) {
            stack.pop_back();
            continue;
        }
        // next is advanced before the push below, because emplace_back may move the stack's
        // storage and leave parent and next dangling. The child pointer is not affected, as it
        // points into the tree.
        const HTMLHelpSubject *child = parent->subjects[next++].get();
        out += child->AsHHKString();
        if (!child->subjects.empty())
            stack.emplace_back(child, 0);
    }
}

QString HTMLHelpProject::hhkText() const
{
    QString out = QStringLiteral("<!DOCTYPE HTML PUBLIC '-//IETF//DTD HTML//EN'>\n"
                                 "<HTML>\n"
                                 "<HEAD>\n")
        + QStringLiteral("<meta name='GENERATOR' content='") + HELP_GENERATOR_NAME + QStringLiteral("'>\n")
        + QStringLiteral("<!-- Sitemap 1.0 -->\n"
                         "</HEAD><BODY>\n"
                         "<UL>");
    if (root.topic)
        out += root.AsHHKString();
    GenerateHHKRecursive(out, root);
    out += QStringLiteral("</UL>\n</BODY></HTML>");
    return out;
}

namespace {
// One contents entry, open: its children's list or its end follows.
QString tocEntry(const HTMLHelpSubject &s, const QString &indent)
{
    // The anchor makes the entry open at the heading: "page.html" with the anchor "s2" gives
    // "page.html#s2". Index entries carry the page alone. A blank topic is replaced by the file
    // name without the anchor, since the name must not be empty.
    QString local = s.filename.value_or(QString());
    if (!s.anchor.isEmpty())
        local += QLatin1Char('#') + s.anchor;
    const QString topic = s.topic.value_or(QString());
    const QString name = topic.trimmed().isEmpty() ? s.filename.value_or(QString()) : topic;
    return indent + QStringLiteral("<LI><OBJECT type=\"text/sitemap\">\n")
        + QStringLiteral("\t<param name=\"Local\" value=") + helpAttributeValue(local, QLatin1Char('"')) + QStringLiteral(">\n")
        + QStringLiteral("\t<param name=\"Name\" value=") + helpAttributeValue(name, QLatin1Char('"'), HELP_NAME_LIMIT)
        + QStringLiteral(">\n")
        + indent + QStringLiteral("</OBJECT>");
}
} // namespace

QString HTMLHelpProject::tocText() const
{
    QString out = QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n"
                                 "<HTML>\n"
                                 "  <HEAD>\n")
        + QStringLiteral("    <meta name=\"GENERATOR\" content=\"") + HELP_GENERATOR_NAME + QStringLiteral("\">\n")
        + QStringLiteral("  </HEAD>\n"
                         "<BODY>\n"
                         "  <OBJECT type=\"text/site properties\">\n"
                         "    <param name=\"FrameName\" value=\"right\">\n"
                         "  </OBJECT>\n"
                         "  <UL>\n");
    if (root.subjects.empty()) {
        out += tocEntry(root, QStringLiteral("    ")) + QStringLiteral("</LI>\n");
    } else {
        // Depth first with a stack of its own: headings may nest deeply.
        std::vector<std::pair<const HTMLHelpSubject *, size_t>> stack{{&root, 0}};
        while (!stack.empty()) {
            auto &[parent, next] = stack.back();
            // The depth sets the indent: 4 blanks for the root's children, 8 for theirs. It is
            // computed before any pop, so the closing tags below can still use it.
            const QString indent(static_cast<int>(stack.size()) * 4, QLatin1Char(' '));
            if (next >= parent->subjects.size()) {
                stack.pop_back();
                // Closes what was opened for the finished subject. A list at indent 8 was opened
                // by its parent at indent 4, with "<UL>" at 6 and "<LI>" at 4, hence 8 - 2 and 8 -
                // 4. The root's own frame closes nothing here, because its list is opened and
                // closed outside the loop.
                if (!stack.empty()) {
                    out += indent.left(indent.size() - 2) + QStringLiteral("</UL>\n");
                    out += indent.left(indent.size() - 4) + QStringLiteral("</LI>\n");
                }
                continue;
            }
            const HTMLHelpSubject *child = parent->subjects[next++].get();
            out += tocEntry(*child, indent);
            if (child->subjects.empty()) {
                // A leaf is closed at once; an entry with children stays open until its frame is
                // popped.
                out += QStringLiteral("</LI>\n");
            } else {
                out += QLatin1Char('\n') + indent + QStringLiteral("  <UL>\n");
                stack.emplace_back(child, 0);
            }
        }
    }
    out += QStringLiteral("  </UL>\n"
                          "</BODY>\n"
                          "</HTML>\n");
    return out;
}

void HTMLHelpProject::GenerateHHP(const QString &path)
{
    writeHelpTextFile(path, hhpText());
}

bool HTMLHelpProject::GenerateHHK(const QString &path)
{
    try {
        writeHelpTextFile(path, hhkText());
    } catch (const KestromError &e) {
        // Only the message outlives the catch; Generate throws it again as an OSError.
        m_indexFailure = e.message();
        messageBox(nullptr, QMessageBox::Warning, _("Error"),
                   consoleErrorReport(QStringLiteral("Exception occur at module import:"), e).trimmed(),
                   QMessageBox::Ok);
        return false;
    }
    return true;
}

void HTMLHelpProject::GenerateTOC(const QString &path)
{
    writeHelpTextFile(path, tocText());
}

void HTMLHelpProject::Generate(const QString &directory)
{
    QDir().mkpath(directory);
    const QString base = directory + QLatin1Char('/');
    // A failure here leaves at once, before the index or the contents are tried.
    GenerateHHP(base + project_file);
    const bool indexWritten = GenerateHHK(base + index_file);
    // If this throws as well, its error is the one the caller gets, and the index failure has been
    // shown only in the message box.
    GenerateTOC(base + toc_file);
    if (!indexWritten)
        throw OSError(m_indexFailure);
}

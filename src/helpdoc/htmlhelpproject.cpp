#include "htmlhelpproject.h"

#include "helptext.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/reports.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

HTMLHelpSubject::HTMLHelpSubject(std::optional<QString> t, std::optional<QString> f, const QStringList &kw)
    : topic(std::move(t)), filename(std::move(f)), keywords(kw)
{
    if (topic)
        keywords << *topic;
}

HTMLHelpSubject::~HTMLHelpSubject()
{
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
    return subjects.back().get();
}

QString hhkAttributeValue(const QString &value)
{
    QString v = value;
    v.replace(QLatin1Char('<'), QLatin1String("&lt;"));
    v.replace(QLatin1Char('>'), QLatin1String("&gt;"));
    // A single quote would end a single-quoted value early, and the help
    // compilers then drop this entry and every one after it.
    if (v.contains(QLatin1Char('\''))) {
        v.replace(QLatin1Char('"'), QLatin1String("&quot;"));
        return QLatin1Char('"') + v + QLatin1Char('"');
    }
    return QLatin1Char('\'') + v + QLatin1Char('\'');
}

QString cutHelpName(const QString &value, int limit)
{
    const bool doubleQuoted = value.contains(QLatin1Char('\''));
    int written = 0;
    for (int i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        int width = 1;
        if (c == QLatin1Char('<') || c == QLatin1Char('>'))
            width = 4;
        else if (c == QLatin1Char('"') && doubleQuoted)
            width = 6;
        if (written + width > limit)
            return value.left(i);
        written += width;
        // A surrogate pair is one character.
        if (c.isHighSurrogate() && i + 1 < value.size() && value.at(i + 1).isLowSurrogate())
            ++i;
    }
    return value;
}

QString HTMLHelpSubject::AsHHKString() const
{
    const QString file = filename.value_or(QString());
    QString out;
    for (const QString &keyword : keywords) {
        // An empty name makes the compiler fail on the whole index.
        const QString name = cutHelpName(keyword.trimmed().isEmpty() ? file : keyword);
        out += QStringLiteral("    <LI> <OBJECT type='text/sitemap'>\n");
        out += QStringLiteral("        <param name='Name'  value=") + hhkAttributeValue(name) + QStringLiteral(">\n");
        out += QStringLiteral("        <param name='Local' value=") + hhkAttributeValue(file) + QStringLiteral(">\n");
        out += QStringLiteral("    </OBJECT>");
    }
    return out;
}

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
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QFileInfo info(path);
        const int err = info.isDir() ? EISDIR : !QFileInfo(info.absolutePath()).isDir() ? ENOENT : EACCES;
        throw OSError(osErrorText(err, path));
    }
    const QByteArray bytes = helptext::encode(text);
    if (f.write(bytes) != bytes.size() || !f.flush())
        throw OSError(osErrorText(ENOSPC, path));
}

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
        + QStringLiteral("\n[FILES]\n\n[INFOTYPES]\n\n\n");
}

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

QString HTMLHelpProject::tocText()
{
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//IETF//DTD HTML//EN\">\n"
                          "<HTML>\n"
                          "  <HEAD>\n")
        + QStringLiteral("    <meta name=\"GENERATOR\" content=\"") + HELP_GENERATOR_NAME + QStringLiteral("\">\n")
        + QStringLiteral("  </HEAD>\n"
                         "<BODY>\n"
                         "  <OBJECT type=\"text/site properties\">\n"
                         "    <param name=\"FrameName\" value=\"right\">\n"
                         "  </OBJECT>\n"
                         "  <UL>\n"
                         "    <LI><OBJECT type=\"text/sitemap\">\n"
                         "\t<param name=\"Local\" value=\"default.html\">\n"
                         "\t<param name=\"Name\" value=\"Index\">\n"
                         "    </OBJECT></LI>\n"
                         "  </UL>\n"
                         "</BODY>\n"
                         "</HTML>\n");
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
    GenerateHHP(base + project_file);
    const bool indexWritten = GenerateHHK(base + index_file);
    GenerateTOC(base + toc_file);
    if (!indexWritten)
        throw OSError(m_indexFailure);
}

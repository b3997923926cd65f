#pragma once
// The help project model: a tree of topics (HTMLHelpSubject) under the
// project's root, and the writers of the three files the help compiler
// reads: the project (.hhp), the index (.hhk) and the contents (.hhc). The
// project owns its whole tree. Files are written in the encoding the help
// compiler reads (helptext.h) with the platform's line ends.
#include <QMap>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>
#include <optional>
#include <vector>

class QFile;

class HTMLHelpSubject
{
public:
    // keywords: the given ones, then the topic (when there is one).
    HTMLHelpSubject(std::optional<QString> topic, std::optional<QString> filename,
                    const QStringList &keywords = {});
    HTMLHelpSubject(HTMLHelpSubject &&) = default;
    HTMLHelpSubject &operator=(HTMLHelpSubject &&) = default;
    // Takes the tree apart without one call per level: a document may nest
    // its headings as deep as it likes.
    ~HTMLHelpSubject();

    std::optional<QString> topic;
    std::optional<QString> filename;
    QStringList keywords;
    std::vector<std::unique_ptr<HTMLHelpSubject>> subjects;
    std::optional<int> level;
    // The heading's anchor on its page, empty when it has none.
    QString anchor;

    // Appends a child and returns it.
    HTMLHelpSubject *addSubject(std::unique_ptr<HTMLHelpSubject> subject);

    // One index entry per keyword, entries running on without line breaks.
    // Names longer than the help compilers take are cut.
    QString AsHHKString() const;
};

class HTMLHelpProject
{
public:
    explicit HTMLHelpProject(const QString &subject, const std::optional<QString> &filename = QStringLiteral("default.html"),
                             const std::optional<QString> &title = std::nullopt);

    HTMLHelpSubject root;
    QString language = QStringLiteral("0x407 German (Germany)");
    QString index_file;
    QString toc_file;
    QString compiled_file;
    QString project_file;
    QString default_topic;
    QString title;
    QMap<int, HTMLHelpSubject *> levels;
    HTMLHelpSubject *last_subject = nullptr;
    // The files of the project file's [FILES] section, relative to the project.
    QStringList files;

    // Creates the directory if needed, then writes project, index, contents.
    // Failures of the project and contents files throw OSError; a failure of
    // the index is shown in a message box, the contents are written, and then
    // it throws OSError too: a help file without its index is no result.
    void Generate(const QString &directory);
    void GenerateHHP(const QString &path);
    // False (after the message box) when the index could not be written.
    bool GenerateHHK(const QString &path);
    void GenerateTOC(const QString &path);

    QString hhpText() const;
    QString hhkText() const;
    // The contents: every subject of the tree by title, page and anchor,
    // nested as the headings are; a tree without subjects shows the root.
    QString tocText() const;

private:
    // Depth first, with a stack of its own rather than one call per level.
    void GenerateHHKRecursive(QString &out, const HTMLHelpSubject &subject) const;

    QString m_indexFailure;
};

// The longest index or contents name written, in characters as written
// (entities counted whole). Free Pascal's compiler hangs on names of about a
// thousand characters and crashes on longer ones; the classic HTML Help
// limit is 255.
constexpr int HELP_NAME_LIMIT = 255;

// The generator name written into the index and the contents.
inline const QString HELP_GENERATOR_NAME = QStringLiteral("kestrom");

// A value of the index or the contents as the help compilers read it,
// between `quote`s: the index's single quotes give way to double quotes when
// the value holds a single quote, and between double quotes a double quote is
// &quot;; "<" and ">" are entities, other characters stay as they are. Cut
// so that at most `limit` characters stand between the quotes, never inside
// a character.
QString helpAttributeValue(const QString &value, QChar quote, int limit = std::numeric_limits<int>::max());

// Writes the text to the file in the help files' form; throws OSError.
void writeHelpTextFile(const QString &path, const QString &text);

#pragma once
// The help project model: a tree of topics (HTMLHelpSubject) under the
// project's root, and the writers of the three files the help compiler
// reads: the project (.hhp), the index (.hhk) and the contents (.hhc). The
// project owns its whole tree. Files are written in the platform's 8-bit
// code page with its line ends.
#include <QMap>
#include <QString>
#include <QStringList>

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

    std::optional<QString> topic;
    std::optional<QString> filename;
    QStringList keywords;
    std::vector<std::unique_ptr<HTMLHelpSubject>> subjects;
    std::optional<int> level;

    // Appends a child and returns it.
    HTMLHelpSubject *addSubject(std::unique_ptr<HTMLHelpSubject> subject);

    // One index entry per keyword, entries running on without line breaks.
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

    // Creates the directory if needed, then writes project, index, contents.
    // Failures of the project and contents files throw OSError; a failure of
    // the index is shown in a message box and writing goes on.
    void Generate(const QString &directory);
    void GenerateHHP(const QString &path);
    void GenerateHHK(const QString &path);
    void GenerateTOC(const QString &path);

    QString hhpText() const;
    QString hhkText() const;
    static QString tocText();

private:
    void GenerateHHKRecursive(QString &out, const HTMLHelpSubject &subject) const;
};

// The generator name written into the index and the contents.
inline const QString HELP_GENERATOR_NAME = QStringLiteral("kestrom");

// An attribute value of the index as the help compilers read it: between
// single quotes, or between double quotes (with &quot;) when it holds a
// single quote; "<" and ">" as entities. Other values stay as they are.
QString hhkAttributeValue(const QString &value);

// Writes the text to the file in the help files' form; throws OSError.
void writeHelpTextFile(const QString &path, const QString &text);

#pragma once
// The languages of the workbench, one row each: everything the program
// knows about a language is in its row, and every place that needs a
// language fact reads it here: the page table (side-bar entry, picture,
// tabs), the open dialogs' filters, the extensions "--gui" opens, the
// translator of the run button and F2, and the highlighter.
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

class globalEnv;
class interpreter_base;
class QTextDocument;
class SourceCodeEditorBase;

struct FileFilter
{
    const char *label;   // catalogue key
    QStringList patterns;
    bool sources = false; // its files are the language's sources: "--gui" opens them
};

struct Language
{
    QString key;                    // page key, editor type and translator choice
    int page = -1;                  // side-bar mode of the language's page
    bool languagePage = true;       // the page is built as a language page
    const char *label = "";         // side-bar label and note, catalogue keys
    const char *note = "";
    QString globalEnv::*picture = nullptr; // image base field of genv
    QStringList tabKeys;            // catalogue keys of the page's tabs
    QVector<FileFilter> filters;    // the open dialog's, before "Text Files" and "All Files"
    std::unique_ptr<interpreter_base> (*translator)(const QString &path) = nullptr;
    SourceCodeEditorBase *(*highlighter)(QTextDocument *document) = nullptr;

    // What "--gui" opens on this language's page: the source filters' patterns.
    QStringList extensions() const;
};

const QVector<Language> &languages();
// Null for keys of pages that are no language (tool pages).
const Language *languageByKey(const QString &key);
// The language whose sources have this extension (without the dot, any case).
const Language *languageForExtension(const QString &extension);

// The open dialog's filters for a page key: the language's own, then text
// files and all files; "All Files" alone for other pages.
QStringList editorFileFilters(const QString &pageKey);

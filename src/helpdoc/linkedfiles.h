#pragma once
// The files a help document links to beside it: pages, images, style sheets
// and scripts in the document's folder or below it. They are copied into the
// help project at the same place relative to it as they had relative to the
// document, so their references keep working as written; a copied page's
// links to the document itself are pointed at the topic pages that hold
// their anchors, and the files it links to are taken in turn.
//
// The document's folder is that of the file the document's name leads to
// (through a symbolic link). References with a scheme, absolute paths and
// paths that leave the folder are outside it.
#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <string_view>

class LinkedFiles
{
public:
    LinkedFiles(const QString &documentPath, const QString &projectDirectory);

    enum class Kind {
        Outside,   // another site, an absolute path, or above the folder
        Missing,   // no such file in the folder
        Document,  // the document itself (its fragment names an anchor)
        File,      // a file beside it, taken into the project
    };
    struct Target
    {
        Kind kind = Kind::Outside;
        QByteArray fragment;  // without its "#"
        // A file whose name the project has taken: where it goes instead,
        // relative to the project folder.
        QByteArray renamed;
    };

    // What a reference written in a file at `from` (its path relative to
    // the document's folder; empty for the document) leads to. A file is
    // taken into the project on the way.
    Target resolve(std::string_view reference, const QString &from = QString());

    // Copies every file taken so far and those they take. `pageOf` gives the
    // topic page of an anchor of the document (empty: unknown); `firstPage`
    // is the page the document starts with. Throws OSError when a file
    // cannot be read or written.
    void copyAll(const std::function<QByteArray(const QByteArray &fragment)> &pageOf, const QByteArray &firstPage);

    // The files taken, relative to the project folder, in the order taken;
    // those left out are not among them.
    QStringList files() const;

    // Receives the warnings of the copied pages; none by default.
    std::function<void(const QString &)> warn;

private:
    QByteArray rewritePage(const QByteArray &page, const QString &from,
                           const std::function<QByteArray(const QByteArray &)> &pageOf, const QByteArray &firstPage);
    void takeStyleSheetReferences(const QByteArray &sheet, const QString &from);

    QString m_documentDir;
    QString m_document;  // the document's real path
    QString m_projectDir;
    QString m_projectReal;   // the project folder's real path
    QString m_documentName;  // the document's name in the project folder
    bool m_sameFolder = false;
    // Each file taken: its path beside the document and in the project.
    QStringList m_sources;
    QStringList m_files;
    QHash<QString, QString> m_taken;
    QSet<QString> m_inProject;
    QSet<QString> m_leftOut;
    int m_copied = 0;
};

// Is the reference a fragment of the file it stands in ("#..." or empty)?
bool isFragmentReference(std::string_view reference);

#pragma once
// The splitting step of a help build: the document cut into topic pages in
// the project folder, the files beside it that it links to copied there,
// and the project told its pages, its file list and its first page (the
// unsplit document itself stays out of the help file when it has pages).
#include <QString>

#include <functional>

class HTMLHelpProject;

// What a caller that shows progress hears: the number of pages once the
// document has been scanned, then each page as its writing starts.
struct SplitProgress
{
    std::function<void(int pages)> pagesFound;
    std::function<void()> pageStarted;
};

// Throws OSError when the document cannot be read or a file not written.
void splitHelpDocument(HTMLHelpProject &project, const QString &documentPath, const QString &projectDirectory,
                       const SplitProgress &progress = {});

#pragma once
// The splitting step of a help build: the document cut into topic pages in
// the project folder, the files beside it that it links to copied there,
// and the project told its pages, its file list and its first page (the
// unsplit document itself stays out of the help file when it has pages).
#include <QString>

class HTMLHelpProject;

// Throws OSError when the document cannot be read or a file not written.
void splitHelpDocument(HTMLHelpProject &project, const QString &documentPath, const QString &projectDirectory);

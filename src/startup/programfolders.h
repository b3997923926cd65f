#pragma once
// Where the program finds its data and keeps its files. The read-only data
// (catalogue, images, samples, the shipped help project) lies in _internal/
// beside the program, or in share/kestrom/ of an installation. The files the
// program writes stay in _internal/ when that folder is the user's own (the
// build tree, a copied folder); otherwise each user gets them in the XDG
// folders of their home, so two users of one installation never share a
// writable file.
#include <QString>

struct ProgramFolders
{
    QString data;     // read-only data
    QString config;   // kestrom.ini, favorites.ini, Doxyfile
    QString state;    // kestrom.log
    QString cache;    // compiled program images
    QString userData; // the help project (temp/) and its output, data.db
    bool perUser = false;
};

// What the choice depends on, gathered by currentFolderFacts().
struct FolderFacts
{
    QString programDir;       // folder of the executable
    bool internalIsUsers = false; // _internal/ exists, is ours and writable
    QString home;
    QString xdgConfigHome, xdgStateHome, xdgCacheHome, xdgDataHome; // as set, may be empty
};

// Relative path from the executable's folder to the installed data.
QString installedDataRelative();

FolderFacts currentFolderFacts(const QString &programDir);
ProgramFolders chooseProgramFolders(const FolderFacts &facts);

// Points genv's paths at the folders.
void applyProgramFolders(const ProgramFolders &folders);
// Makes the per-user folders (private to the user, parents included) and
// copies the shipped help project into the user's data folder once. Throws
// OSError; *failed then names the folder at fault.
void prepareUserFolders(const ProgramFolders &folders, QString *failed = nullptr);

#pragma once
// "Convert": reads the Doxyfile that the current help project file names
// ([doxygen] config, relative to the project file's folder) into the
// option store and builds the help file from it. Every refusal is a warning box.
#include <QString>

class QWidget;

enum class ConvertOutcome {
    NoProjectType,   // no help tool chosen on the help-authoring page
    NoProjectFile,   // doxygen_project_file is blank
    NoDoxyfile,      // the named Doxyfile does not exist
    NoDoxygenSection, // the project file has no [doxygen] section: nothing to do
    Failed,          // reading or building failed; the exception dialog showed why
    Built            // the Doxyfile was read and the help build ran
};

// The Doxyfile a help project file names; empty when it names none.
QString configuredDoxyfile(const QString &projectFile);

ConvertOutcome convertHelpProject(QWidget *parent);

// Writes the option store to a Doxyfile through a safe save; throws OSError.
void saveDoxyfile(const QString &path);

#include "splithelpdocument.h"

#include "htmlhelpproject.h"
#include "htmltopicsplitter.h"
#include "linkedfiles.h"

#include <startup/output.h>

#include <QFileInfo>

void splitHelpDocument(HTMLHelpProject &project, const QString &documentPath, const QString &projectDirectory)
{
    LinkedFiles linked(documentPath, projectDirectory);
    linked.warn = [](const QString &line) { printLine(line); };
    HTMLTopicSplitter splitter(project, HTMLTopicSplitter::readSource(documentPath), makeFilePageSink(projectDirectory));
    splitter.setLinkedFiles(&linked);
    splitter.run();
    const QStringList pages = splitter.pageNames();
    const QByteArray first = pages.isEmpty() ? QByteArray() : pages.first().toLatin1();
    linked.copyAll([&splitter](const QByteArray &fragment) { return splitter.pageOfAnchor(fragment); }, first);

    if (!pages.isEmpty()) {
        // The pages hold the whole document; the unsplit copy would only
        // repeat every anchor.
        project.default_topic = pages.first();
        project.root.filename = pages.first();
    }
    project.files = pages;
    for (const QString &file : linked.files()) {
        if (!project.files.contains(file))
            project.files << file;
    }
    // Every page's head names this style sheet.
    const QString sheet = QStringLiteral("formate.css");
    if (QFileInfo(projectDirectory + QLatin1Char('/') + sheet).isFile() && !project.files.contains(sheet))
        project.files << sheet;
}

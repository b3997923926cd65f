// Any bytes as the help source, split as the help build does it: pages
// written as files, then the project, index and contents files. Every page
// the splitter counted lies in the directory, and the three project files
// are there.
#include <helpdoc/helpconst.h>
#include <helpdoc/htmlhelpproject.h>
#include <helpdoc/htmltopicsplitter.h>
#include <startup/genv.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A message box must print itself instead of waiting for a hand.
    qputenv("KESTROM_BATCH", "1");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir root;
    const QString dir = root.path() + QStringLiteral("/temp");
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);

    HTMLHelpProject project(helpconst::PROJECT_NAME, helpconst::DEFAULT_TOPIC);
    HTMLTopicSplitter splitter(project, QByteArray(reinterpret_cast<const char *>(data), int(size)),
                               makeFilePageSink(dir));
    splitter.warn = [](const QString &) {};
    splitter.run();
    project.Generate(dir);

    const QStringList pages = QDir(dir).entryList({QStringLiteral("file*.htm")}, QDir::Files);
    if (pages.size() != splitter.file_index)
        std::abort();
    for (const QString &name : {project.project_file, project.index_file, project.toc_file}) {
        if (!QFileInfo(dir + QLatin1Char('/') + name).isFile())
            std::abort();
    }
    return 0;
}

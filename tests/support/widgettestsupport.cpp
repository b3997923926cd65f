#include "widgettestsupport.h"

#include <unistd.h>

#include <startup/batchseam.h>
#include <startup/catalogue.h>
#include <startup/mocatalog.h>
#include <support/mobuilder.h>

#include <QDir>
#include <QFile>


void installTestCatalogue(const QVector<QPair<QString, QString>> &pairs)
{
    QVector<std::pair<QString, QString>> entries;
    for (const auto &p : pairs)
        entries.append({p.first, p.second});
    installCatalog(MoCatalog::parse(buildMo(entries)));
}

void scriptAnswers(const QStringList &answers)
{
    if (answers.isEmpty())
        qunsetenv("KESTROM_ANSWERS");
    else {
        // A lone empty answer (cancel) needs a separator to survive the split.
        const QString joined = answers.join(QLatin1Char('|'));
        qputenv("KESTROM_ANSWERS", joined.isEmpty() ? QByteArray("|") : joined.toUtf8());
    }
    seam::reload();
}

void letAnimationsRunOut()
{
    QTest::qWait(200);
}

void prepareHeadlessRun()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("KESTROM_BATCH", "1");
    qunsetenv("KESTROM_ANSWERS");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Tests that show every tab also start the web view, which as root runs
    // only without its sandbox.
    if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

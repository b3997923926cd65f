#include "htmlview.h"

#include "htmlviewplugin.h"

#include <startup/genv.h>
#include <startup/output.h>

#include <QDir>
#include <QLibrary>
#include <QTextBrowser>
#include <QUrl>

namespace {
HtmlViewFactoryFn resolveFactory(QString *why)
{
    static HtmlViewFactoryFn factory = nullptr;
    // Never unloaded: the views it made outlive any one caller. Kept here for
    // the life of the process.
    static QLibrary *loaded = nullptr;
    if (factory)
        return factory;
    QStringList tried;
    for (const QString &candidate : htmlViewPluginCandidates()) {
        auto *library = new QLibrary(candidate);
        library->setLoadHints(QLibrary::PreventUnloadHint);
        factory = reinterpret_cast<HtmlViewFactoryFn>(library->resolve(kHtmlViewFactorySymbol));
        if (factory) {
            loaded = library;
            return factory;
        }
        tried << library->errorString();
        delete library;
    }
    *why = tried.join(QLatin1Char('\n'));
    return nullptr;
}
} // namespace

QStringList htmlViewPluginCandidates()
{
    const QString name = QStringLiteral("kestrom_htmlview");
    return {QDir(genv.v__app__internal__).filePath(name),
            QDir(genv.v__app__app_dir__).filePath(QStringLiteral("../lib/kestrom/") + name)};
}

QWidget *createHtmlView(QWidget *parent, const QString &html, const QUrl &base)
{
    QString why;
    if (HtmlViewFactoryFn factory = resolveFactory(&why))
        return factory(parent, html, base);
    printErrLine(QStringLiteral("The web view could not be loaded:\n") + why);
    auto *plain = new QTextBrowser(parent);
    plain->setHtml(QStringLiteral("<p><b>The web view could not be loaded.</b></p><pre>%1</pre>").arg(why.toHtmlEscaped()));
    return plain;
}

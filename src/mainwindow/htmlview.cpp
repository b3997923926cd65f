#include "htmlview.h"

#include "htmlviewplugin.h"

#include <startup/genv.h>
#include <startup/output.h>

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOpenGLContext>
#include <QSurfaceFormat>
#include <QTextBrowser>
#include <QUrl>

// Exported by the toolkit's GUI library, which sets it itself only when
// asked at the application's start.
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext *context);

namespace {
// The web engine draws through a graphics context shared with the
// application. Asking the toolkit for it at start costs every start a
// display's whole graphics set-up (some 30 ms) for a view few runs show; it
// is made here instead, before the engine is loaded, as the toolkit would.
void shareGraphicsContext()
{
    if (QOpenGLContext::globalShareContext())
        return;
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    auto *context = new QOpenGLContext(qApp);
    context->setFormat(QSurfaceFormat::defaultFormat());
    context->create();
    qt_gl_set_global_share_context(context);
}

HtmlViewFactoryFn resolveFactory(QString *why)
{
    static HtmlViewFactoryFn factory = nullptr;
    // Never unloaded: the views it made outlive any one caller. Kept here for
    // the life of the process.
    static QLibrary *loaded = nullptr;
    if (factory)
        return factory;
    shareGraphicsContext();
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

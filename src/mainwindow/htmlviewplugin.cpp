// The web-view plugin: the only code that links the web engine.
#include "htmlviewplugin.h"

#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <type_traits>

extern "C" Q_DECL_EXPORT QWidget *kestrom_create_html_view(QWidget *parent, const QString &html, const QUrl &base)
{
    auto *view = new QWebEngineView(parent);
    // A sibling made after the view, so it is deleted after the view's page.
    auto *profile = new QWebEngineProfile(QStringLiteral("storage1"), parent);
    auto *page = new QWebEnginePage(profile, view);
    view->setPage(page);
    page->setHtml(html, base);
    return view;
}

// The declared type and the definition must agree.
static_assert(std::is_same_v<decltype(&kestrom_create_html_view), HtmlViewFactoryFn>);

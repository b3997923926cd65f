#pragma once
// The one entry of the web-view plugin, looked up by name at run time.
class QString;
class QUrl;
class QWidget;

using HtmlViewFactoryFn = QWidget *(*)(QWidget *parent, const QString &html, const QUrl &base);
inline constexpr char kHtmlViewFactorySymbol[] = "kestrom_create_html_view";

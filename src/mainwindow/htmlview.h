#pragma once
// The web view of the Content tab's "HTML" page. The web engine lives in a
// plugin of its own, loaded when the view is first built, so a start that
// never shows the page never maps the engine's libraries.
#include <QString>
#include <QStringList>

class QUrl;
class QWidget;

// The view over `html`; when the plugin cannot be loaded, a plain text view
// that says why.
QWidget *createHtmlView(QWidget *parent, const QString &html, const QUrl &base);

// Where the plugin is looked for, in order: `_internal` beside the program
// (the build tree), then lib/kestrom of an installed tree.
QStringList htmlViewPluginCandidates();

#include "editorspages.h"

#include "applicationeditorspage.h"

#include <startup/guifileopeners.h>
#include <startup/guistartup.h>
#include <widgets/editorcheckheadermode.h>
#include <widgets/lazywidget.h>
#include <widgets/pagetable.h>

#include <QDialog>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QVBoxLayout>

namespace {

struct Language
{
    const char *key;
    int mode;
    QStringList extensions;
};

const QVector<Language> &languages()
{
    static const QVector<Language> table = {
        {"dbase", page::DBase, {"prg"}},
        {"pascal", page::Pascal, {"pas"}},
        {"lisp", page::Lisp, {"lsp", "lisp"}},
        {"python", page::Python, {"py"}},
        {"isoc", page::IsoC, {"c", "h", "cpp"}},
        {"java", page::Java, {"java"}},
        {"javascript", page::JavaScript, {"js"}},
    };
    return table;
}

QHash<QString, QPointer<LazyWidget>> &places()
{
    static QHash<QString, QPointer<LazyWidget>> table;
    return table;
}

bool openFromCommandLine(const Language &language, QDialog *window, const QString &path, bool show)
{
    ApplicationEditorsPage *page = editorsPageFor(QLatin1String(language.key));
    if (!page || !page->openFile(path))
        return false;
    if (show)
        selectPage(window, QStringLiteral("%1/1").arg(language.mode));
    return true;
}

} // namespace

void installEditorsPage(QWidget *tabPage, const QString &pageKey, QWidget *window)
{
    auto *layout = new QVBoxLayout(tabPage);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *place = new LazyWidget([pageKey, window](QWidget *parent) {
        auto *content = new QWidget(parent);
        new ApplicationEditorsPage(window, content, pageKey);
        return content;
    }, tabPage);
    layout->addWidget(place);
    places().insert(pageKey, place);
}

ApplicationEditorsPage *editorsPageFor(const QString &pageKey)
{
    LazyWidget *place = places().value(pageKey);
    if (!place)
        return nullptr;
    return place->build()->findChild<ApplicationEditorsPage *>();
}

void registerEditors()
{
    registerEditorCheckHeaderMode();
    for (const Language &l : languages()) {
        registerGuiFileOpener(l.extensions, [&l](QDialog *window, const QString &path, bool show) {
            return openFromCommandLine(l, window, path, show);
        });
    }
}

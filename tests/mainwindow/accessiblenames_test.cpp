// What a screen reader hears: on every page, in every tab and inner tab,
// each control it can land on (button, check box, combo, text field, list,
// tree, table, tab) has a name: its text, its tool tip, its label (the
// label's buddy) or a name given to it.
#include <support/widgettestsupport.h>
#include <support/windowfixture.h>

#include <app/workbenchpages.h>
#include <widgets/applicationtabwidget.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSet>
#include <QTabBar>
#include <QTextEdit>


class AccessibleNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void everyControlHasAName_data();
    void everyControlHasAName();
};

namespace {
bool isControl(const QWidget *w)
{
    // Parts of a compound control speak through it.
    const QWidget *parent = w->parentWidget();
    if (qobject_cast<const QAbstractSpinBox *>(parent) || qobject_cast<const QComboBox *>(parent)
        || qobject_cast<const QAbstractItemView *>(parent) || qobject_cast<const QHeaderView *>(w))
        return false;
    if (qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QAbstractSpinBox *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTabBar *>(w))
        return true;
    // Anything else the Tab key stops at, but the scroll areas and tab
    // widgets that only hold controls.
    return (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() && !qobject_cast<const QAbstractScrollArea *>(w)
           && !qobject_cast<const QTabWidget *>(w);
}

QString accessibleNameOf(QWidget *w)
{
    if (!w->accessibleName().trimmed().isEmpty())
        return w->accessibleName();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
    return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

} // namespace

void AccessibleNamesTest::everyControlHasAName_data()
{
    addPageRows();
}

void AccessibleNamesTest::everyControlHasAName()
{
    QFETCH(int, mode);
    WindowFixture f(WindowFixture::BuiltCatalogue);
    FileWatcherGUI *w = f.window.get();
    w->showPage(mode);
    QCoreApplication::processEvents();

    // The frame (title bar, side bar, tool bar, devices) counts on every page.
    QSet<QString> nameless;
    const auto check = [&] {
        for (QWidget *c : w->findChildren<QWidget *>()) {
            if (!c->isVisibleTo(w) || !isControl(c))
                continue;
            if (accessibleNameOf(c).isEmpty())
                nameless.insert(widgetPath(c));
            // Entries of a list that are pictures only (the editors' open,
            // save and run) need a name of their own.
            if (auto *list = qobject_cast<QListWidget *>(c)) {
                for (int i = 0; i < list->count(); ++i) {
                    const QListWidgetItem *item = list->item(i);
                    if (item->text().trimmed().isEmpty() && item->data(Qt::AccessibleTextRole).toString().isEmpty())
                        nameless.insert(widgetPath(c) + QStringLiteral(" item %1").arg(i));
                }
            }
        }
    };
    check();
    walkPageStates(w->pageForMode(mode), check);
    const QStringList list = reportFindings(nameless, "without a name");
    QVERIFY2(list.isEmpty(), qPrintable(QStringLiteral("%1 controls without a name").arg(list.size())));
}

KESTROM_QTEST_MAIN(AccessibleNamesTest)
#include "accessiblenames_test.moc"

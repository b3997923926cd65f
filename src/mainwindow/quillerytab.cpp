#include "quillerytab.h"

#include <helpdoc/settings/settingspages.h>
#include <startup/catalogue.h>
#include <startup/genv.h>
#include <widgets/customscrollview_help.h>

#include <QHBoxLayout>
#include <QListWidget>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
QFont tabFont()
{
    QFont font(genv.v__app__font, 12);
    font.setBold(true);
    return font;
}
} // namespace

QuilleryTab::QuilleryTab(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    inner = new QTabWidget(this);
    inner->setStyleSheet(_(genv.css_tabs));
    layout->addWidget(inner);

    list_widget_1_elements = QStringList{_("Project"), _("Mode"), _("Output"), _("Diagrams")};
    list_widget_2_elements = QStringList{_("Project"), _("Build"), _("Messages"), _("Input"), _("Source Browser")};
    for (const char *name : {"Index", "HTML", "LaTeX", "RTF", "Man", "XML", "DocBook", "AutoGen", "SQLite3",
                             "PerlMod", "Preprocessor"})
        list_widget_2_elements << QString::fromLatin1(name);
    list_widget_2_elements << _("External") << QStringLiteral("Dot");

    auto *wizardHelp = new QWidget;
    auto *wizardHelpLayout = new QVBoxLayout(wizardHelp);
    wizardHelpLayout->setContentsMargins(0, 0, 0, 0);
    auto *helpText = new customScrollView_help(wizardHelp);
    helpText->setAccessibleName(_("Help"));
    wizardHelpLayout->addWidget(helpText);
    auto *progress = new QProgressBar(wizardHelp);
    progress->setTextVisible(false);
    progress->setRange(1, 100);
    progress->setValue(18);
    wizardHelpLayout->addWidget(progress);

    QWidget *sharedHelp = genv.sv_help ? genv.sv_help.data() : new customScrollView_help;
    sharedHelp->setAccessibleName(_("Help"));
    const QStringList tabs = {_("Wizard"), _("Expert"), _("Run")};
    inner->addTab(buildSide(list_widget_1, list_widget_1_elements, sv_1, 1, false, wizardHelp), tabs.at(0));
    inner->addTab(buildSide(list_widget_2, list_widget_2_elements, sv_2, 5, true, sharedHelp), tabs.at(1));
    auto *run = new QWidget;
    run->setFont(tabFont());
    inner->addTab(run, tabs.at(2));
}

QWidget *QuilleryTab::buildSide(QListWidget *&list, const QStringList &entries,
                                QVector<myCustomScrollArea *> &pages, int firstNumber, bool namedAfterEntry,
                                QWidget *help)
{
    auto *side = new QWidget;
    // Before the pages: set afterwards, the font would travel through
    // every one of their widgets again.
    side->setFont(tabFont());
    auto *column = new QVBoxLayout(side);
    auto *row = new QHBoxLayout;
    list = new QListWidget(side);
    list->setFocusPolicy(Qt::NoFocus);
    list->setAccessibleName(QStringLiteral("Steps"));
    list->setStyleSheet(_(genv.css__widget_item));
    list->setMinimumHeight(300);
    list->setMaximumWidth(200);
    list->addItems(entries);
    list->setCurrentRow(0);
    row->addWidget(list);
    QWidget *mainWindow = window();
    for (int i = 0; i < entries.size(); ++i) {
        // Built in their place (moved later, every widget would be styled
        // twice); Expert pages build their rows when first shown or for Convert.
        myCustomScrollArea *page =
            makeSettingsPage(firstNumber + i, side, namedAfterEntry ? QString() : entries.at(i), true);
        if (auto *first = qobject_cast<customScrollView_1 *>(page))
            first->parent_window = mainWindow;
        if (namedAfterEntry) {
            page->setName(entries.at(i));
            page->setObjectName(entries.at(i));
        }
        page->setVisible(i == 0);
        row->addWidget(page, 1);
        pages << page;
    }
    column->addLayout(row, 1);
    help->setParent(side);
    column->addWidget(help);
    connect(list, &QListWidget::itemClicked, this, &QuilleryTab::handle_item_click);
    return side;
}

void QuilleryTab::hideTabItems_1(int)
{
    for (myCustomScrollArea *page : sv_1)
        page->hide();
}

void QuilleryTab::hideTabItems_2(int)
{
    for (myCustomScrollArea *page : sv_2)
        page->hide();
}

void QuilleryTab::handle_item_click(QListWidgetItem *item)
{
    const int tab = inner->currentIndex();
    if (tab != 0 && tab != 1)
        return;
    const QStringList &entries = tab == 0 ? list_widget_1_elements : list_widget_2_elements;
    const int i = entries.indexOf(item->text());
    if (i < 0)
        return;
    if (tab == 0) {
        hideTabItems_1(i);
        sv_1.at(i)->show();
    } else {
        hideTabItems_2(i);
        sv_2.at(i)->show();
    }
}

bool QuilleryTab::showSettingsPage(int number)
{
    if (number < 1 || number > sv_1.size() + sv_2.size())
        return false;
    const bool wizard = number <= sv_1.size();
    inner->setCurrentIndex(wizard ? 0 : 1);
    QListWidget *list = wizard ? list_widget_1 : list_widget_2;
    const int row = wizard ? number - 1 : number - 1 - sv_1.size();
    list->setCurrentRow(row);
    handle_item_click(list->item(row));
    return true;
}

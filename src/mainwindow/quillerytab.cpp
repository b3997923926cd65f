/*
 * Pairs two lists of entries with the settings pages they open, and numbers the pages straight
 * through both lists. A click hides the pages of the current inner tab and shows the one at the
 * entry's position. Jumps by page number and by option name end in that same click handler, after
 * the right inner tab has been made current. This works because the entry texts, the list rows and
 * the page vectors keep one order, so an entry must be added or moved in the element list and the
 * page numbering together.
 */
#include "quillerytab.h"

#include <helpdoc/settings/convert.h>
#include <helpdoc/settings/mycustomlabel.h>
#include <helpdoc/settings/optionstore.h>
#include <helpdoc/settings/settingspages.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/catalogue.h>
#include <startup/genv.h>
#include <widgets/customscrollview_help.h>

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QSet>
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

    // The position of a name decides its page number: Wizard entry i is page 1 + i, Expert entry i
    // is page 5 + i. HTML, at index 6 of the Expert list, is therefore page 11, and Dot, at index
    // 17, is page 22.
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

    // An existing shared help view is reused, otherwise a new one is made. Either way buildSide
    // moves it under the Expert side, which then owns it.
    QWidget *sharedHelp = genv.sv_help ? genv.sv_help.data() : new customScrollView_help;
    sharedHelp->setAccessibleName(_("Help"));
    const QStringList tabs = {_("Wizard"), _("Expert"), _("Run")};
    // The order of the addTab calls matters: the click handler takes inner tab 0 for Wizard and 1
    // for Expert. The 5 passed for Expert is the four Wizard pages plus one.
    inner->addTab(buildSide(list_widget_1, list_widget_1_elements, sv_1, 1, false, wizardHelp), tabs.at(0));
    inner->addTab(buildSide(list_widget_2, list_widget_2_elements, sv_2, 5, true, sharedHelp), tabs.at(1));
    auto *run = new QWidget;
    run->setFont(tabFont());
    inner->addTab(run, tabs.at(2));

    optionSearch = new QLineEdit(inner->widget(1));
    optionSearch->setObjectName(QStringLiteral("optionSearch"));
    optionSearch->setPlaceholderText(_("Search options"));
    optionSearch->setAccessibleName(_("Search options"));
    optionSearch->setClearButtonEnabled(true);
    optionSearch->setMaximumWidth(200);
    // The cast relies on buildSide giving each side a QVBoxLayout. Index 0 puts the field above
    // the row with the list and the page.
    static_cast<QVBoxLayout *>(inner->widget(1)->layout())->insertWidget(0, optionSearch);
    // Typing only narrows the list; Return opens the page of the best match.
    connect(optionSearch, &QLineEdit::textChanged, this, &QuilleryTab::filterExpertList);
    connect(optionSearch, &QLineEdit::returnPressed, this, [this] { findOption(optionSearch->text()); });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    saveDoxyfileButton = new QPushButton(QStringLiteral("Save Doxyfile"), this);
    saveDoxyfileButton->setObjectName(QStringLiteral("saveDoxyfile"));
    saveDoxyfileButton->setToolTip(_("Writes the option values to a Doxyfile"));
    buttons->addWidget(saveDoxyfileButton);
    layout->addLayout(buttons);
    connect(saveDoxyfileButton, &QPushButton::clicked, this, &QuilleryTab::saveDoxyfileAs);
}

// Creates the list and one page per entry, appending the pages in entry order, and returns the
// side with the help panel under them. The list and the page vector are handed back through the
// reference parameters.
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
    // The top-level window at this moment. The tab must already sit under its final parent, or the
    // pages would be given another window.
    QWidget *mainWindow = window();
    for (int i = 0; i < entries.size(); ++i) {
        // Built in their place (moved later, every widget would be styled
        // twice); Expert pages build their rows when first shown or for Convert.
        myCustomScrollArea *page =
            makeSettingsPage(firstNumber + i, side, namedAfterEntry ? QString() : entries.at(i), true);
        // Pages of other classes give null here and are left without the pointer.
        if (auto *first = qobject_cast<customScrollView_1 *>(page))
            first->parent_window = mainWindow;
        if (namedAfterEntry) {
            page->setName(entries.at(i));
            page->setObjectName(entries.at(i));
        }
        // Row 0 is selected above, so page 0 is the one left visible. A page hidden explicitly
        // stays hidden when its parent is shown.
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

// Looks the entry up by its text in the list of the current inner tab. The tab has to be settled
// first because "Project" stands in both lists; within one list the texts are unique. On the Run
// tab nothing happens.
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
    // Turns the page number into a row: 12 is above the four Wizard pages, so the row is 12 - 1 -
    // 4 = 7, LaTeX.
    const int row = wizard ? number - 1 : number - 1 - sv_1.size();
    list->setCurrentRow(row);
    // Called directly because selecting a row in code sends no itemClicked, so the old page would
    // stay in view.
    handle_item_click(list->item(row));
    return true;
}

void QuilleryTab::filterExpertList(const QString &text)
{
    QSet<int> pages;
    for (const QString &name : doxygenOptions().search(text))
        pages.insert(doxygenOptions().option(name)->page);
    // Row i of the Expert list is page first + i. A row is hidden only while the text is not blank
    // and its page holds no match, so clearing the field brings the whole list back.
    const int first = sv_1.size() + 1;
    for (int i = 0; i < list_widget_2->count(); ++i)
        list_widget_2->item(i)->setHidden(!text.trimmed().isEmpty() && !pages.contains(first + i));
}

bool QuilleryTab::findOption(const QString &text)
{
    const QStringList found = doxygenOptions().search(text);
    // The option of that very name before those that only hold it.
    QString best;
    // The first match is kept until one equal to the trimmed text, ignoring case, replaces it. For
    // the text "b" and the matches "A_B" and "B", the result is "B".
    for (const QString &name : found) {
        if (name.compare(text.trimmed(), Qt::CaseInsensitive) == 0 || best.isEmpty())
            best = name;
    }
    const DoxygenOption *option = best.isEmpty() ? nullptr : doxygenOptions().option(best);
    if (!option || !showSettingsPage(option->page))
        return false;
    // The page has been shown by now, which matters because an Expert page builds its rows, and
    // with them the labels searched below, when first shown. The index counts from the first
    // Expert page: page 7 gives 7 - 1 - 4 = 2, Messages.
    myCustomScrollArea *page = sv_2.value(option->page - 1 - sv_1.size());
    for (myCustomLabel *label : page->content_widget->findChildren<myCustomLabel *>()) {
        if (label->helpToken == best) {
            page->ensureWidgetVisible(label);
            return true;
        }
    }
    // The page stays shown even when no label on it carries the option's name.
    return false;
}

void QuilleryTab::saveDoxyfileAs()
{
    // Offered: the Doxyfile the help project names, which Convert read.
    QString start;
    // A failure here costs only the suggestion: start stays empty and the dialog still opens.
    try {
        if (QFileInfo(doxygen_project_file.trimmed()).isFile())
            start = configuredDoxyfile(doxygen_project_file.trimmed());
    } catch (const KestromError &) {
    }
    const QString path = getSaveFileName(this, QStringLiteral("Save Doxyfile"), start);
    if (path.isEmpty())
        return;
    // A failed write ends in a warning box and does not leave this slot as an exception.
    try {
        saveDoxyfile(path);
    } catch (const KestromError &e) {
        messageBox(this, QMessageBox::Warning, _("Error"), e.message(), QMessageBox::Ok);
    }
}

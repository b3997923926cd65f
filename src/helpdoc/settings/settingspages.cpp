/*
 * Builds the settings pages on top of myCustomScrollArea, whose add functions create the widgets.
 * makeSettingsPage chooses the class by number: pages 1 to 4 fill themselves in their
 * constructors, the others take their rows from an element table. An Expert page builds its rows
 * in the constructor or, if deferred, in showEvent; buildRows does its work once, and
 * fitContentHeight then makes room for the result. Page 1 also swaps the base's content widget for
 * a narrower one of its own.
 */
#include "settingspages.h"

#include <helpdoc/interpreter_doxygen.h>
#include <startup/catalogue.h>
#include <startup/genv.h>

#include <QCheckBox>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

QString defaultDestinationDir()
{
#ifdef Q_OS_WIN
    return QStringLiteral("E:/temp/src/html");
#else
    return QDir(QDir::tempPath()).filePath(QStringLiteral("src/html"));
#endif
}

customScrollView_1::customScrollView_1(QWidget *parent, const QString &pageName)
    : myCustomScrollArea(parent, 1, pageName), parent_window(parent)
{
    // Page 1 has a narrower content of its own.
    auto *content = new QWidget;
    content->setFont(font);
    content->setMaximumWidth(500);
    auto *column = new QVBoxLayout(content);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    // projectRow parents its labels to content_widget and folderRow adds its rows to layout, so
    // both must point at the new content before the first row is made. Anything left in the old
    // content is destroyed at the end of this constructor.
    content_widget = content;
    layout = column;

    QLabel *intro = addLabel(QStringLiteral("Provide some informations about the Project you are documenting"), true);
    intro->setMinimumWidth(250);
    intro->setMaximumWidth(450);
    intro->setWordWrap(true);

    auto *grid = new QGridLayout;
    projectRow(grid, 0, QStringLiteral("Project name:"), QStringLiteral("PROJECT_NAME:1"));
    projectRow(grid, 1, QStringLiteral("Project author:"), QStringLiteral("PROJECT_AUTHOR:1"));
    projectRow(grid, 2, QStringLiteral("Project version or id: "), QStringLiteral("PROJECT_NUMBER:1"));
    layout->addLayout(grid);

    auto *logoRow = new QHBoxLayout;
    QLabel *logoLabel = addLabel(QStringLiteral("Project logo:"), false, logoRow);
    logoLabel->setFont(font);
    logoLabel->setMaximumWidth(160);
    QPushButton *select = addPushButton(QStringLiteral("Select"), logoRow);
    select->setFixedSize(84, 32);
    setElementBold(select);
    auto *logo = new QLabel(content);
    logo->setObjectName(QStringLiteral("PROJECT_LOGO:1"));
    logo->setPixmap(QPixmap(QDir(genv.v__app__img__int__).filePath(QStringLiteral("floppy-disk.png")))
                        .scaled(42, 42, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    logo->setFixedSize(42, 42);
    logoRow->addWidget(logo);
    logoRow->addStretch(1);
    layout->addLayout(logoRow);

    addFrame()->setFixedWidth(460);
    folderRow(QStringLiteral("Source dir:"), QStringLiteral("SOURCE_DIR:1"),
              QDir(genv.v__app__app_dir__).filePath(QStringLiteral("examples/doxygen/")));
    folderRow(QStringLiteral("Destination dir:"), QStringLiteral("DEST_DIR:1"), defaultDestinationDir());
    addFrame()->setFixedWidth(460);

    addCheckBox(QStringLiteral(" "), QStringLiteral("Scan recursive"))->setMaximumWidth(300);

    convertButton = addPushButton(QStringLiteral("Convert"));
    convertButton->setStyleSheet(_(genv.css_button_style));
    addPushButton(_("Quillery"))->setStyleSheet(_(genv.css_button_style));
    // The clicked signal discards the slot's ConvertOutcome; code that needs the result calls the
    // method directly.
    connect(convertButton, &QPushButton::clicked, this, &customScrollView_1::widget_10_button_1_click);

    // Replaces the common content; the old one goes with its title label.
    QWidget *old = takeWidget();
    // takeWidget has already released the old content, so setWidget does not delete it and the
    // explicit delete below is the one that does.
    setWidget(content);
    // The title label dies with the old content, so on page 1 this member is null and must be
    // tested before use.
    label_1 = nullptr;
    delete old;
}

QLineEdit *customScrollView_1::projectRow(QGridLayout *grid, int row, const QString &label,
                                          const QString &objectName)
{
    auto *text = new QLabel(label, content_widget);
    text->setFont(font);
    grid->addWidget(text, row, 0);
    QLineEdit *edit = addLineEdit(objectName);
    // The buddy links the label to its field for mnemonics and for accessibility tools.
    text->setBuddy(edit);
    grid->addWidget(edit, row, 1);
    return edit;
}

QLineEdit *customScrollView_1::folderRow(const QString &label, const QString &objectName, const QString &text)
{
    auto *row = new QHBoxLayout;
    QLabel *name = addLabel(label, false, row);
    name->setFont(font);
    name->setFixedWidth(100);
    QLineEdit *edit = addLineEdit(objectName, text, row);
    name->setBuddy(edit);
    edit->setFixedWidth(280);
    edit->setMaximumWidth(280);
    QPushButton *select = addPushButton(QStringLiteral("Select"), row);
    // Label, field and button take 100 + 280 + 84 = 464 pixels of the content's 500 at most, which
    // leaves 36 for spacing and margins. Widening one of them means checking that sum.
    select->setFixedSize(84, 40);
    setElementBold(select);
    row->addStretch(1);
    layout->addLayout(row);
    return edit;
}

ConvertOutcome customScrollView_1::widget_10_button_1_click()
{
    // The page's parent, not the page itself, is handed to the conversion.
    return convertHelpProject(parent_window);
}

customScrollView_2::customScrollView_2(QWidget *parent, const QString &pageName)
    : myCustomScrollArea(parent, 2, pageName)
{
    // The base's title label is hidden, not deleted, and a heading from the catalogue takes its
    // place.
    label_1->hide();
    QLabel *head = addLabel(_("opti00"), true);
    head->setMinimumSize(200, 30);
    addRadioButton(_("opti01"));
    addRadioButton(_("opti02"));
    addCheckBox(QStringLiteral(" "), _("opti03"));
    addFrame();
    addLabel(QStringLiteral("Select programming language to optimize the results for:"), true);
    // The digit completes the key, from opti03 to opti09, which makes seven buttons. The pattern
    // has a fixed 0 before the digit, so 10 would give opti010.
    for (int digit = 3; digit <= 9; ++digit)
        addRadioButton(_(QStringLiteral("opti0%1").arg(digit)));
}

customScrollView_3::customScrollView_3(QWidget *parent, const QString &pageName)
    : myCustomScrollArea(parent, 3, pageName)
{
    label_1->hide();
    addLabel(_("Select the output format(s) to generate:"), true);
    addCheckBox(QStringLiteral(" "), QStringLiteral("HTML"), true);
    // These strings are the catalogue keys themselves; a letter changed here no longer matches the
    // catalogue's entry.
    for (const char *key : {"plain HTML", "with navigation Panel", "prepare for compressed HTML .chm"})
        addRadioButton(_(key));
    addCheckBox(QStringLiteral(" "), _("with search function"));
    addFrame();
    addCheckBox(QStringLiteral(" "), QStringLiteral("LaTeX"), true);
    for (const char *key : {"an intermediate format for hyper-linked PDF", "an intermediate format for PDF",
                            "an intermediate format for PostScript"})
        addRadioButton(_(key));
    addFrame();
    // Format names are shown as they stand and do not go through the catalogue.
    for (const char *text : {"Man pages", "Rich Text Format - RTF", "XML", "DocBook"})
        addCheckBox(QStringLiteral(" "), QString::fromLatin1(text));
}

customScrollView_4::customScrollView_4(QWidget *parent, const QString &pageName)
    : myCustomScrollArea(parent, 4, pageName)
{
    label_1->hide();
    addLabel(_("Diagrams to generate:"), true);
    for (const char *key : {"No diagrams", "Text only", "Use built-in diagram generator",
                            "Use Dot-Tool from the GrappVz package"})
        addRadioButton(_(key));
    addFrame();
    addLabel(_("Dot graphs to generate:"), true);
    for (const char *key : {"Class graph", "Colaboration diagram", "Overall Class hiearchy",
                            "Include dependcy graphs", "Included by dependcy graphs", "Call graphs",
                            "Called-by graphs"})
        addCheckBox(QStringLiteral(" "), _(key));
}

ExpertSettingsPage::ExpertSettingsPage(int pageNumber, QWidget *parent, const QString &pageName, bool deferRows)
    : myCustomScrollArea(parent, pageNumber, pageName)
{
    setStyleSheet(_("ScrollBarCSS"));
    label_1->hide();
    // expertPage gives null for a number without an Expert page and is not tested here, so the
    // number must be known to be valid; makeSettingsPage checks it first.
    content_widget->setMinimumHeight(expertPage(pageNumber)->minHeight);
    if (!deferRows)
        buildRows();
}

void ExpertSettingsPage::buildRows()
{
    if (m_rowsBuilt)
        return;
    // Set before the rows are made, so a later show does not add them twice. It also stays set if
    // elementTableOf throws, and the page then makes no second attempt.
    m_rowsBuilt = true;
    // Widgets of closed windows leave dead entries behind; drop them first.
    DoxyGenElementLayoutList.removeAll(QPointer<QWidget>());
    // A QPointer becomes null when its widget is destroyed, so removing the entries equal to an
    // empty one removes exactly the dead ones.
    DoxyGenCheckBoxList.removeAll(QPointer<QCheckBox>());
    addElements(number, elementTableOf(*expertPage(number)), pageHid(number));
    fitContentHeight();
    // Built while the page shows: its new widgets must be shown by hand.
    if (content_widget->isVisible()) {
        // Direct children are enough, since showing a widget also shows its children that were not
        // hidden explicitly.
        for (QWidget *w : content_widget->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            // Qt sets this attribute once show or hide has been called on a widget. Skipping those
            // keeps widgets hidden on purpose, such as the title label, out of sight.
            if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide))
                w->show();
        }
    }
}

void ExpertSettingsPage::fitContentHeight()
{
    // The page's set height is a least one: rows that need more get it, each
    // as tall as its content, none drawn over the next.
    layout->invalidate();
    // The invalidate call drops the cached size, so the hint counts rows just added. With a set
    // height of 700, rows needing 820 give 820 and rows needing 500 leave 700.
    content_widget->setMinimumHeight(std::max(expertPage(number)->minHeight, layout->sizeHint().height()));
}

void ExpertSettingsPage::showEvent(QShowEvent *e)
{
    // On the first show of a deferred page this builds the rows; later it returns at once and just
    // the height is worked out again. Both steps come before the base handler, which then sees the
    // finished content.
    buildRows();
    fitContentHeight();
    myCustomScrollArea::showEvent(e);
}

myCustomScrollArea *makeSettingsPage(int number, QWidget *parent, const QString &name, bool deferRows)
{
    switch (number) {
    case 1: return new customScrollView_1(parent, name);
    case 2: return new customScrollView_2(parent, name);
    case 3: return new customScrollView_3(parent, name);
    case 4: return new customScrollView_4(parent, name);
    default:
        // deferRows matters for Expert pages alone; the Wizard pages are complete once
        // constructed. The test also keeps an unknown number from reaching a constructor that
        // dereferences expertPage.
        return expertPage(number) ? new ExpertSettingsPage(number, parent, name, deferRows) : nullptr;
    }
}

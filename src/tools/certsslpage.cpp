/*
 * Shows a sample certificate tree above two form tabs. The constructor builds the tree first and
 * then both forms; buildCreateCa() also sets m_password, so passwordField() is usable once the
 * constructor has returned. The button rows come from traceRow(), which ties each button to a slot
 * that passes a fixed text to printLine(). Column widths wait for the first showEvent(), because
 * they depend on the font in force by then. handleCertSSL() hands fillLazily() a function that
 * creates the page in the first tab.
 */
#include "certsslpage.h"

#include "toolpages.h"

#include <projects/languagepages/languagetabs.h>
#include <startup/catalogue.h>
#include <startup/genv.h>
#include <startup/output.h>
#include <widgets/applicationtabwidget.h>
#include <widgets/colorcomboboxdelegate.h>
#include <widgets/colorcomboboxdelegatetree.h>
#include <widgets/fieldlabel.h>

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Room between a column's longest text and the next column.
constexpr int columnGap = 16;

// A field's label; for a row of several widgets its first input is the buddy.
QLabel *rowLabel(const char *key, int minWidth, QWidget *parent, QWidget *field)
{
    // A plain holder widget takes no focus, so a label tied to it could not lead the user to an
    // input. Only direct children are searched: a key file row yields its line edit, while the
    // line edits inside the two QDateEdits lie one level deeper. The date row therefore stays the
    // field itself, and its dates have labels of their own.
    if (field->focusPolicy() == Qt::NoFocus) {
        if (auto *input = field->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
            field = input;
    }
    auto *label = fieldLabel(_(key), field, parent);
    label->setMinimumWidth(minWidth);
    return label;
}

QDateEdit *dateField(QWidget *parent)
{
    auto *date = new QDateEdit(QDate::currentDate(), parent);
    date->setCalendarPopup(true);
    return date;
}

QString caPasswordSetting()
{
    // Without a configuration object the page still opens, with an empty password field.
    if (!genv.v__app__config)
        return QString();
    return genv.v__app__config->value(QStringLiteral("certssl"), QStringLiteral("ca_password"), QString());
}
} // namespace

CertSslPage::CertSslPage(QWidget *parent) : QWidget(parent)
{
    auto *v = new QVBoxLayout(this);
    m_tree = new QTreeWidget(this);
    m_tree->setAccessibleName(QStringLiteral("Certificates"));
    m_tree->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("CA-Name"), QStringLiteral("Owner"),
                             QStringLiteral("Start Valid."), QStringLiteral("End Valid."), QStringLiteral("Status")});
    // Passing the tree as parent adds the item at the top level and makes the tree its owner.
    auto *root = new QTreeWidgetItem(m_tree, {QStringLiteral("root CA"), QStringLiteral("Super Root CA"),
                                              QStringLiteral("The CA Root Owner"), QStringLiteral("01.01.2000"),
                                              QStringLiteral("31.12.2000"), QStringLiteral("S")});
    // Only the first two of the six columns get a text. The status is therefore not "S", and the
    // delegate below gives this row the red dot.
    new QTreeWidgetItem(root, {QStringLiteral("Child1"), QStringLiteral("beschre bbb")});
    // Column 5 is "Status", the column dotColor() tests for. A view does not take ownership of its
    // delegate, so the tree is also passed as parent to have it deleted.
    m_tree->setItemDelegateForColumn(5, new ColorComboBoxDelegateTree(m_tree));
    m_tree->expandAll();
    v->addWidget(m_tree);

    auto *tabs = new QTabWidget(this);
    // Both build methods return a widget without a parent; addTab() gives it one.
    tabs->addTab(buildCreateSsl(), _("Create SSL"));
    tabs->addTab(buildCreateCa(), _("Create CA"));
    v->addWidget(tabs, 1);
}

// The buttons belong to the tab, but the returned layout has no parent yet. The caller must add it
// to the tab's layout, which then owns it.
QHBoxLayout *CertSslPage::traceRow(QWidget *tab, std::initializer_list<TraceButton> buttons)
{
    auto *row = new QHBoxLayout;
    for (const auto &[key, slot] : buttons) {
        auto *button = new QPushButton(_(key), tab);
        button->setMinimumSize(180, 32);
        // The slot is a member pointer without parameters, so the checked state that clicked()
        // sends is dropped.
        connect(button, &QPushButton::clicked, this, slot);
        row->addWidget(button);
    }
    row->addStretch(1);
    return row;
}

QWidget *CertSslPage::buildCreateSsl()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    auto *grid = new QGridLayout;
    auto *displayName = new QLineEdit(tab);
    grid->addWidget(rowLabel("Display Name:", 120, tab, displayName), 0, 0);
    grid->addWidget(displayName, 0, 1);
    auto *usage = new QComboBox(tab);
    grid->addWidget(rowLabel("Usage:", 120, tab, usage), 1, 0);
    usage->addItems({_("Personel"), _("Web Hosting")});
    grid->addWidget(usage, 1, 1);
    v->addLayout(grid);

    v->addLayout(traceRow(tab, {{"Create Cert", &CertSslPage::on_click_cert_new},
                                {"Append Cert", &CertSslPage::on_click_cert_add},
                                {"Delete Cert", &CertSslPage::on_click_cert_del}}));
    v->addStretch(1);
    return tab;
}

QWidget *CertSslPage::buildCreateCa()
{
    auto *tab = new QWidget;
    auto *v = new QVBoxLayout(tab);
    auto *grid = new QGridLayout;
    int row = 0;
    // The label and the field share one grid row, and the counter moves on only after the field is
    // placed. It is captured by reference, so the order of the calls is the order on screen: the
    // seven texts take rows 0 to 6, the dates row 7, the two files rows 8 and 9, the password row
    // 10 and the key sizes row 11.
    const auto addRow = [&](const char *key, QWidget *field) {
        grid->addWidget(rowLabel(key, 180, tab, field), row, 0);
        grid->addWidget(field, row++, 1);
    };
    const std::pair<const char *, const char *> texts[] = {
        {"CA Name", "ca.example.org"},
        {"Organization Name", "Internet Widgits Pty Ltd"},
        {"Unit Name", "IT"},
        {"Localy Name", "Musterstadt"},
        {"State or Province", "BY"},
        {"Country (2 letter code)", "DE"},
        {"E-Mail", "ca-admin@example.org"},
    };
    for (const auto &[key, text] : texts)
        addRow(key, new QLineEdit(QString::fromLatin1(text), tab));

    auto *dates = new QWidget(tab);
    auto *dateRow = new QHBoxLayout(dates);
    // Without margins the holder's inputs line up with the plain fields above and below.
    dateRow->setContentsMargins(0, 0, 0, 0);
    QDateEdit *begin = dateField(dates);
    QDateEdit *end = dateField(dates);
    dateRow->addWidget(fieldLabel(_("Begin: "), begin, dates));
    dateRow->addWidget(begin);
    dateRow->addWidget(fieldLabel(_(" End: "), end, dates));
    dateRow->addWidget(end);
    dateRow->addStretch(1);
    addRow("Valide Date", dates);

    for (const auto &[key, file] : {std::pair{"CA key File", "ca-key.pem"}, std::pair{"CA csr File", "ca-csr.pem"}}) {
        auto *holder = new QWidget(tab);
        auto *line = new QHBoxLayout(holder);
        line->setContentsMargins(0, 0, 0, 0);
        // The line edit must stay a direct child of the holder, or rowLabel() no longer finds it.
        line->addWidget(new QLineEdit(QString::fromLatin1(file), holder));
        auto *pick = new QPushButton(QStringLiteral("  -x-  "), holder);
        pick->setMaximumSize(64, 26);
        line->addWidget(pick);
        addRow(key, holder);
    }

    // The only input of the two forms that is kept in a member; the others are reachable only as
    // children of their tab.
    m_password = new QLineEdit(caPasswordSetting(), tab);
    m_password->setEchoMode(QLineEdit::Password);
    addRow("Password", m_password);

    auto *bits = new QComboBox(tab);
    bits->addItems({QStringLiteral("256"), QStringLiteral("512"), QStringLiteral("1024"), QStringLiteral("2048"),
                    QStringLiteral("4096")});
    bits->setItemDelegate(new ColorComboBoxDelegate(bits));
    addRow("Chiper Bits", bits);
    v->addLayout(grid);

    v->addLayout(traceRow(tab, {{"Save CA Data", &CertSslPage::on_click_saveca_ca},
                                {"Create CA", &CertSslPage::on_click_create_ca},
                                {"Delete CA", &CertSslPage::on_click_delete_ca},
                                {"Clear All", &CertSslPage::on_click_cleara_ca}}));
    v->addSpacing(32);
    return tab;
}

// Runs on each show, but the flag lets only the first one size the columns, so widths the user has
// set survive hiding and showing the page.
void CertSslPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_columnsSized)
        return;
    m_columnsSized = true;
    // Sized once the style sheets have set the fonts; the user may resize them later.
    // The last column stretches to the tree's edge.
    for (int column = 0; column + 1 < m_tree->columnCount(); ++column) {
        // The fitted width must be set first, as the gap is added to it: a column fitted to 80
        // pixels ends up 96 wide. With six columns the loop covers 0 to 4.
        m_tree->resizeColumnToContents(column);
        m_tree->setColumnWidth(column, m_tree->columnWidth(column) + columnGap);
    }
}

void CertSslPage::on_click_cert_new() { printLine(QStringLiteral("cert new")); }
void CertSslPage::on_click_cert_add() { printLine(QStringLiteral("cert add")); }
void CertSslPage::on_click_cert_del() { printLine(QStringLiteral("cert del")); }
void CertSslPage::on_click_saveca_ca() { printLine(QStringLiteral("saveca ca")); }
void CertSslPage::on_click_create_ca() { printLine(QStringLiteral("create ca")); }
void CertSslPage::on_click_delete_ca() { printLine(QStringLiteral("delete ca")); }
void CertSslPage::on_click_cleara_ca() { printLine(QStringLiteral("clear all ca")); }

void handleCertSSL(ApplicationTabWidget &page, PageHost &)
{
    fillLazily(page.getTab(0), [](QWidget *parent) { return new CertSslPage(parent); });
}

#include "catalogueeditor.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
constexpr int kEntryRole = Qt::UserRole + 1;

void tellFailure(QWidget *parent, const QString &what, const KestromError &e)
{
    messageBox(parent, QMessageBox::Critical, _("Error"), what + QStringLiteral("\n") + e.message());
}
} // namespace

CatalogueEditor::CatalogueEditor(QWidget *parent)
    : QWidget(parent)
{
    const QFont editFont(genv.v__app__font_edit, 11);
    const QFont mainFont(genv.v__app__font, 10);

    list_widget = new QListWidget(this);
    list_widget->setAccessibleName(QStringLiteral("Messages"));
    list_widget->setObjectName(QStringLiteral("list_widget"));
    list_widget->setMaximumWidth(320);
    list_widget->setFont(editFont);

    form_tabs = new QTabBar(this);
    form_tabs->setFont(mainFont);
    form_tabs->setVisible(false);
    text_edit = new QPlainTextEdit(this);
    text_edit->setAccessibleName(QStringLiteral("Translation"));
    text_edit->setObjectName(QStringLiteral("text_edit"));
    text_edit->setFont(editFont);
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(form_tabs);
    right->addWidget(text_edit, 1);

    auto *row = new QHBoxLayout;
    row->addWidget(list_widget);
    row->addLayout(right, 1);

    load_button = new QPushButton(_("Load .mo File"), this);
    save_button = new QPushButton(QStringLiteral("Save Changes"), this);
    status_label = new QLabel(QStringLiteral("Load a .mo file to begin editing."), this);
    for (QWidget *w : {static_cast<QWidget *>(load_button), static_cast<QWidget *>(save_button),
                       static_cast<QWidget *>(status_label)})
        w->setFont(mainFont);
    load_button->setMinimumHeight(31);
    save_button->setMinimumHeight(31);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addWidget(load_button);
    layout->addWidget(save_button);
    layout->addWidget(status_label);

    connect(load_button, &QPushButton::clicked, this, &CatalogueEditor::load_mo_file);
    connect(save_button, &QPushButton::clicked, this, &CatalogueEditor::save_changes);
    connect(list_widget, &QListWidget::currentItemChanged, this, &CatalogueEditor::on_list_item_changed);
    connect(form_tabs, &QTabBar::currentChanged, this, &CatalogueEditor::on_form_changed);
}

void CatalogueEditor::load_mo_file()
{
    const QString path = getOpenFileName(this, _("Open .mo file"), QDir::currentPath(),
                                         QStringLiteral("MO Files (*.mo)"));
    if (!path.isEmpty())
        openFile(path);
}

bool CatalogueEditor::openFile(const QString &path)
{
    if (!keepEdit())
        return false;
    if (po.isModified()) {
        const auto answer = messageBox(this, QMessageBox::Question, _("Warning"),
                                       QStringLiteral("The changes to %1 are not saved.\nDiscard them?").arg(po.path()),
                                       QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    CatalogueDocument next;
    try {
        next.load(path);
    } catch (const KestromError &e) {
        tellFailure(this, QStringLiteral("The file could not be loaded as a .mo catalogue:"), e);
        return false;
    }
    po = std::move(next);
    fillList();
    status_label->setText(QStringLiteral("Loaded: ") + path);
    return true;
}

void CatalogueEditor::fillList()
{
    const QSignalBlocker block(list_widget);
    list_widget->clear();
    m_shownEntry = -1;
    text_edit->clear();
    form_tabs->setVisible(false);
    for (int entry : po.listed()) {
        auto *item = new QListWidgetItem(po.identifier(entry));
        item->setData(kEntryRole, entry);
        if (po.hasContext(entry))
            item->setToolTip(QStringLiteral("Context: ") + po.context(entry));
        list_widget->addItem(item);
    }
}

void CatalogueEditor::on_list_item_changed(QListWidgetItem *current, QListWidgetItem *previous)
{
    if (!keepEdit()) {
        const QSignalBlocker block(list_widget);
        list_widget->setCurrentItem(previous);
        return;
    }
    if (current)
        showEntry(current->data(kEntryRole).toInt(), 0);
}

void CatalogueEditor::on_form_changed(int form)
{
    if (m_shownEntry < 0 || form < 0 || form == m_shownForm)
        return;
    if (!keepEdit()) {
        const QSignalBlocker block(form_tabs);
        form_tabs->setCurrentIndex(m_shownForm);
        return;
    }
    showEntry(m_shownEntry, form);
}

bool CatalogueEditor::keepEdit()
{
    if (m_shownEntry < 0)
        return true;
    try {
        po.setForm(m_shownEntry, m_shownForm, text_edit->toPlainText());
    } catch (const KestromError &e) {
        tellFailure(this, QStringLiteral("The translation cannot be kept:"), e);
        return false;
    }
    return true;
}

void CatalogueEditor::showEntry(int entry, int form)
{
    const QStringList forms = po.forms(entry);
    {
        const QSignalBlocker block(form_tabs);
        while (form_tabs->count() > 0)
            form_tabs->removeTab(0);
        if (forms.size() > 1 || po.catalogue().entries.at(entry).isPlural()) {
            for (int i = 0; i < forms.size(); ++i)
                form_tabs->addTab(QStringLiteral("msgstr[%1]").arg(i));
            form_tabs->setCurrentIndex(form);
        }
        form_tabs->setVisible(form_tabs->count() > 0);
    }
    m_shownEntry = entry;
    m_shownForm = form;
    text_edit->setPlainText(forms.value(form));
}

void CatalogueEditor::save_changes()
{
    if (!list_widget->currentItem() || !keepEdit())
        return;
    try {
        po.save();
    } catch (const KestromError &e) {
        tellFailure(this, QStringLiteral("The changes could not be saved:"), e);
        return;
    }
    status_label->setText(QStringLiteral("Changes saved."));
}

/*
 * Builds the editor's widgets and moves translations between them and the document. The box shows
 * one form of one entry, named by m_shownEntry and m_shownForm, and keepEdit stores typed text
 * back under that pair. Selecting a row, changing the form tab or opening the header therefore
 * calls keepEdit first and showEntry after it, and a refused edit stops the move. Signals of the
 * list and the tabs are blocked wherever code changes them itself, so that these handlers run for
 * the user's moves and not for the editor's own.
 */
#include "catalogueeditor.h"

#include "translationbox.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/excerpt.h>
#include <startup/genv.h>
#include <startup/unsaveddocuments.h>
#include <startup/watchedfile.h>

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// The values are compared with the current index of filter_box, so they must stay in the order in
// which the constructor adds its items.
enum Filter { AllEntries, UntranslatedOnly, FuzzyOnly };
} // namespace

CatalogueEditor::CatalogueEditor(QWidget *parent)
    : QWidget(parent)
{
    const QFont editFont(genv.v__app__font_edit, 11);
    const QFont mainFont(genv.v__app__font, 10);

    file_label = new QLabel(this);
    search_edit = new QLineEdit(this);
    search_edit->setPlaceholderText(QStringLiteral("Search source and translation"));
    search_edit->setClearButtonEnabled(true);
    search_edit->setAccessibleName(QStringLiteral("Search"));
    filter_box = new QComboBox(this);
    filter_box->setAccessibleName(QStringLiteral("Show"));
    filter_box->addItems({QStringLiteral("All entries"), QStringLiteral("Untranslated only"), QStringLiteral("Fuzzy only")});
    list_widget = new QListWidget(this);
    list_widget->setAccessibleName(QStringLiteral("Messages"));
    list_widget->setObjectName(QStringLiteral("list_widget"));
    list_widget->setMaximumWidth(320);
    list_widget->setFont(editFont);
    list_widget->setUniformItemSizes(true);
    auto *left = new QVBoxLayout;
    left->addWidget(file_label);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(search_edit, 1);
    searchRow->addWidget(filter_box);
    left->addLayout(searchRow);
    left->addWidget(list_widget, 1);
    auto *leftBox = new QWidget(this);
    leftBox->setLayout(left);
    leftBox->setMaximumWidth(320);
    left->setContentsMargins(0, 0, 0, 0);

    source_label = new QLabel(this);
    source_label->setWordWrap(true);
    source_label->setTextFormat(Qt::RichText);
    source_label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    source_label->setFont(editFont);
    form_tabs = new QTabBar(this);
    form_tabs->setFont(mainFont);
    form_tabs->setVisible(false);
    text_edit = new TranslationBox(this);
    text_edit->setAccessibleName(QStringLiteral("Translation"));
    text_edit->setObjectName(QStringLiteral("text_edit"));
    text_edit->setFont(editFont);
    auto *right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(source_label);
    right->addSpacing(6);
    right->addWidget(form_tabs);
    right->addWidget(text_edit, 1);

    auto *row = new QHBoxLayout;
    row->addWidget(leftBox);
    row->addLayout(right, 1);

    load_button = new QPushButton(_("Load .mo File"), this);
    save_button = new QPushButton(QStringLiteral("Save Changes"), this);
    save_as_button = new QPushButton(QStringLiteral("Save As..."), this);
    header_button = new QPushButton(QStringLiteral("Header"), this);
    compile_button = new QPushButton(QStringLiteral("Compile to .mo..."), this);
    status_label = new QLabel(QStringLiteral("Load a .mo file to begin editing."), this);
    counts_label = new QLabel(this);
    // The list mixes widget classes, so its element type has to be spelled out; it could not be
    // deduced from the pointers.
    for (QWidget *w : std::initializer_list<QWidget *>{load_button, save_button, save_as_button, header_button, compile_button,
                                                       status_label, counts_label, file_label, search_edit, filter_box})
        w->setFont(mainFont);
    for (QPushButton *b : {load_button, save_button, save_as_button, header_button, compile_button})
        b->setMinimumHeight(31);
    // These three stay off until fillList runs for a loaded catalogue, which then sets each by
    // what the catalogue offers.
    save_as_button->setEnabled(false);
    header_button->setEnabled(false);
    compile_button->setEnabled(false);
    auto *moreButtons = new QHBoxLayout;
    moreButtons->addWidget(save_as_button);
    moreButtons->addWidget(header_button);
    moreButtons->addWidget(compile_button);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(status_label, 1);
    statusRow->addWidget(counts_label);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row, 1);
    layout->addWidget(load_button);
    layout->addWidget(save_button);
    layout->addLayout(moreButtons);
    layout->addLayout(statusRow);

    m_file = new WatchedFile(this);
    // Connected last, so filling the filter box and setting up the tabs above does not call
    // handlers while the editor is half built.
    connect(m_file, &WatchedFile::changedOutside, this, &CatalogueEditor::onChangedOutside);
    connect(load_button, &QPushButton::clicked, this, &CatalogueEditor::load_mo_file);
    connect(save_button, &QPushButton::clicked, this, &CatalogueEditor::save_changes);
    connect(save_as_button, &QPushButton::clicked, this, &CatalogueEditor::save_as);
    connect(header_button, &QPushButton::clicked, this, &CatalogueEditor::showHeader);
    connect(compile_button, &QPushButton::clicked, this, &CatalogueEditor::compile_po);
    connect(list_widget, &QListWidget::currentItemChanged, this, &CatalogueEditor::on_list_item_changed);
    connect(form_tabs, &QTabBar::currentChanged, this, &CatalogueEditor::on_form_changed);
    connect(search_edit, &QLineEdit::textChanged, this, &CatalogueEditor::applyFilter);
    connect(filter_box, qOverload<int>(&QComboBox::currentIndexChanged), this, &CatalogueEditor::applyFilter);
    // Fires when the text goes from unmodified to modified or back, not at each keystroke, which
    // is enough to set and clear the star in the title.
    connect(text_edit->document(), &QTextDocument::modificationChanged, this, &CatalogueEditor::updateMarks);
    // The function reads the state when it is called, so the path it gives is that of the
    // catalogue open then.
    UnsavedDocuments::add(this, [this] { return hasUnsavedEdits() ? QStringList{po.path()} : QStringList(); });
}

bool CatalogueEditor::hasUnsavedEdits() const
{
    // An edit lives in one of two places: in the document once kept, or still in the box for the
    // entry shown. Both have to be asked.
    return po.isModified() || (m_shownEntry >= 0 && text_edit->isEdited());
}

void CatalogueEditor::fillList()
{
    // Clearing the list moves its current item. Unblocked, that would run keepEdit, which could
    // store text typed for the old catalogue in the new one under the same index.
    const QSignalBlocker block(list_widget);
    list_widget->clear();
    // With no entry shown, keepEdit has nothing to store and returns true, so the box can be
    // emptied without touching the document.
    m_shownEntry = -1;
    text_edit->setTranslation(QString(), false);
    source_label->clear();
    form_tabs->setVisible(false);
    for (int entry : po.listed()) {
        // One line in the list; the whole text is in the source view.
        QString text = excerpt(po.identifier(entry), 200);
        if (po.hasContext(entry))
            text = QLatin1Char('[') + excerpt(po.context(entry), 60) + QStringLiteral("] ") + text;
        auto *item = new QListWidgetItem(text);
        item->setData(kEntryRole, entry);
        list_widget->addItem(item);
    }
    header_button->setEnabled(po.headerEntry() >= 0);
    save_as_button->setEnabled(true);
    compile_button->setEnabled(po.isSource());
    // A search or filter set before the load stays in its widget and is applied to the new rows
    // here.
    applyFilter();
    updateMarks();
}

// Rows are hidden, not removed, so the selection survives a search. The filter and the search must
// both match. Keeping an edit does not run this again, so an entry just translated stays in sight
// under "Untranslated only" until the search or filter changes.
void CatalogueEditor::applyFilter()
{
    const QString needle = search_edit->text();
    const int filter = filter_box->currentIndex();
    for (int row = 0; row < list_widget->count(); ++row) {
        QListWidgetItem *item = list_widget->item(row);
        const int entry = item->data(kEntryRole).toInt();
        bool visible = filter == AllEntries || (filter == UntranslatedOnly && !po.isTranslated(entry))
                       || (filter == FuzzyOnly && po.isFuzzy(entry));
        if (visible && !needle.isEmpty()) {
            visible = po.identifier(entry).contains(needle, Qt::CaseInsensitive)
                      || po.identifierPlural(entry).contains(needle, Qt::CaseInsensitive)
                      || po.context(entry).contains(needle, Qt::CaseInsensitive)
                      || po.forms(entry).join(QLatin1Char('\n')).contains(needle, Qt::CaseInsensitive);
        }
        item->setHidden(!visible);
    }
}

void CatalogueEditor::updateMarks()
{
    if (!po.isLoaded()) {
        file_label->clear();
        counts_label->clear();
        return;
    }
    QString title = QFileInfo(po.path()).fileName();
    if (hasUnsavedEdits())
        title += QStringLiteral(" *");
    if (!po.readOnlyReason().isEmpty())
        title += QStringLiteral(" (read-only: %1)").arg(po.readOnlyReason());
    file_label->setText(title);
    file_label->setToolTip(po.path());
    int translated = 0, untranslated = 0, fuzzy = 0;
    for (int entry : po.listed()) {
        // Fuzzy is asked first, so each entry is counted once: a fuzzy one with a translation adds
        // to fuzzy and not to translated. The header is not in listed() and is left out.
        if (po.isFuzzy(entry))
            ++fuzzy;
        else if (po.isTranslated(entry))
            ++translated;
        else
            ++untranslated;
    }
    counts_label->setText(QStringLiteral("%1 translated, %2 untranslated, %3 fuzzy").arg(translated).arg(untranslated).arg(fuzzy));
}

void CatalogueEditor::on_list_item_changed(QListWidgetItem *current, QListWidgetItem *previous)
{
    // The list has already moved when this is called, while the box still holds the text of
    // m_shownEntry, which is where keepEdit puts it.
    if (!keepEdit()) {
        const QSignalBlocker block(list_widget);
        // Takes the selection back to the entry whose text was refused. Unblocked, this would call
        // the handler again and show the same error twice. After the header, previous is null and
        // no row is selected.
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

// Has to run before the box is given other text and before a save, since text still in the box is
// not in the document. Only an edited box is stored.
bool CatalogueEditor::keepEdit()
{
    if (m_shownEntry < 0 || !text_edit->isEdited())
        return true;
    try {
        po.setForm(m_shownEntry, m_shownForm, text_edit->translation());
    } catch (const KestromError &e) {
        messageBox(this, QMessageBox::Critical, _("Error"),
                   QStringLiteral("The translation cannot be kept:\n") + e.message());
        return false;
    }
    // The document holds the text now. Resetting the flag also lets the next change signal
    // modificationChanged again.
    text_edit->document()->setModified(false);
    updateMarks();
    return true;
}

// Replaces the box's text without asking, so callers settle the previous edit with keepEdit first.
void CatalogueEditor::showEntry(int entry, int form)
{
    const QStringList forms = po.forms(entry);
    const bool plural = po.catalogue().entries.at(entry).isPlural();
    {
        // Adding the first tab to an empty bar makes it current and signals that, which would
        // enter on_form_changed while m_shownEntry still names the old entry.
        const QSignalBlocker block(form_tabs);
        while (form_tabs->count() > 0)
            form_tabs->removeTab(0);
        // A plural entry gets its tab even when its language has a single form; a singular entry
        // with one form gets no bar.
        if (forms.size() > 1 || plural) {
            for (int i = 0; i < forms.size(); ++i) {
                const QString numbers = po.pluralForms().describe(i);
                form_tabs->addTab(QStringLiteral("msgstr[%1]").arg(i) + (numbers.isEmpty() ? QString() : QStringLiteral("  ") + numbers));
                form_tabs->setTabToolTip(i, numbers);
            }
            form_tabs->setCurrentIndex(form);
        }
        form_tabs->setVisible(form_tabs->count() > 0);
    }
    QStringList source;
    if (entry == po.headerEntry()) {
        source << QStringLiteral("Header of the catalogue: one field a line");
    } else {
        // The label renders rich text, so catalogue text is escaped; a msgid such as "<b>Open</b>"
        // would otherwise show as bold text without its tags.
        if (po.hasContext(entry))
            source << QStringLiteral("Context: ") + po.context(entry).toHtmlEscaped();
        source << QStringLiteral("<b>") + po.identifier(entry).toHtmlEscaped() + QStringLiteral("</b>");
        if (plural)
            source << QStringLiteral("Plural: <b>") + po.identifierPlural(entry).toHtmlEscaped() + QStringLiteral("</b>");
    }
    // Line breaks are replaced after escaping, as the inserted <br> would itself be escaped if the
    // order were turned round.
    source_label->setText(source.join(QStringLiteral("<br>")).replace(QLatin1Char('\n'), QStringLiteral("<br>")));
    m_shownEntry = entry;
    m_shownForm = form;
    // value() gives an empty string for a form the entry does not have, where at() would go out of
    // range.
    if (!text_edit->setTranslation(forms.value(form), po.readOnlyReason().isEmpty()))
        source_label->setText(source_label->text()
                              + QStringLiteral("<br><i>Shown read-only: the text holds characters this box would change.</i>"));
}

void CatalogueEditor::showHeader()
{
    if (po.headerEntry() < 0 || !keepEdit())
        return;
    {
        const QSignalBlocker block(list_widget);
        // The header has no row. With no row current, a click on the row selected before counts as
        // a change again and brings its entry back.
        list_widget->setCurrentItem(nullptr);
    }
    showEntry(po.headerEntry(), 0);
}

#pragma once
// The "Locales Editor" tab: the entries of a loaded .mo catalogue in file
// order (context before the identifier), a search and filter over them, the
// source and translation of the current one (a bar of its plural forms,
// labelled with the numbers each covers), the header, and Load / Save /
// Save As; a .po file the same way, and compiled to a .mo file with the
// same writer. What is typed is kept in the document when the selection moves;
// an entry only counts as edited when the user changed its text. The open
// file is watched: a change made elsewhere is offered for reload and never
// overwritten unasked. Unsaved edits are named when the program quits.
#include "cataloguedocument.h"

#include <QWidget>

class KestromError;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabBar;
class TranslationBox;
class WatchedFile;

class CatalogueEditor : public QWidget
{
    Q_OBJECT
public:
    // The list item's data role that holds its entry's index.
    static constexpr int kEntryRole = Qt::UserRole + 1;

    explicit CatalogueEditor(QWidget *parent = nullptr);

    // Asks for a file and opens it.
    void load_mo_file();
    // Opens the file (asking first when edits would be lost); false when it
    // was not opened, after telling the user why.
    bool openFile(const QString &path);
    void save_changes();
    // Asks for a file name and saves the catalogue there.
    void save_as();
    // Compiles an open .po file to a .mo file the user names.
    void compile_po();
    // Shows the catalogue's header in the translation box.
    void showHeader();
    // True when something typed or kept is not saved.
    bool hasUnsavedEdits() const;

    const CatalogueDocument &document() const { return po; }
    QString current_file() const { return po.path(); }

    QLabel *file_label = nullptr;
    QLineEdit *search_edit = nullptr;
    QComboBox *filter_box = nullptr;
    QListWidget *list_widget = nullptr;
    QLabel *source_label = nullptr;
    QTabBar *form_tabs = nullptr;
    TranslationBox *text_edit = nullptr;
    QPushButton *load_button = nullptr;
    QPushButton *save_button = nullptr;
    QPushButton *save_as_button = nullptr;
    QPushButton *header_button = nullptr;
    QPushButton *compile_button = nullptr;
    QLabel *status_label = nullptr;
    QLabel *counts_label = nullptr;

private:
    void on_list_item_changed(QListWidgetItem *current, QListWidgetItem *previous);
    void on_form_changed(int form);
    // Keeps the editor's text in the entry and form it shows when the user
    // changed it; false (after a message) when it cannot be kept.
    bool keepEdit();
    void showEntry(int entry, int form);
    void fillList();
    void applyFilter();
    void updateMarks();

    // Saving: the checks, the question about a file changed elsewhere, the
    // write and what a failure says; false when nothing was written.
    bool writeTo(const QString &path);
    bool checksAllowSaving();
    void onChangedOutside(const QByteArray &disk);
    void tellSaveFailure(const QString &path, const KestromError &e);

    CatalogueDocument po;
    WatchedFile *m_file = nullptr;
    int m_shownEntry = -1;
    int m_shownForm = 0;
    bool m_askingAboutFile = false;
};

#pragma once
// The "Locales Editor" tab: the identifiers of a loaded .mo catalogue in
// file order, the translation of the current one (with a bar of its plural
// forms when it has them), and Load / Save. Each list item stands for its
// own entry; what is typed is kept in the document when the selection moves,
// and Save writes every kept edit.
#include "cataloguedocument.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;
class QTabBar;

class CatalogueEditor : public QWidget
{
    Q_OBJECT
public:
    explicit CatalogueEditor(QWidget *parent = nullptr);

    // Asks for a file and opens it.
    void load_mo_file();
    // Opens the file (asking first when edits would be lost); false when it
    // was not opened, after telling the user why.
    bool openFile(const QString &path);
    void save_changes();

    const CatalogueDocument &document() const { return po; }
    QString current_file() const { return po.path(); }

    QListWidget *list_widget = nullptr;
    QTabBar *form_tabs = nullptr;
    QPlainTextEdit *text_edit = nullptr;
    QPushButton *load_button = nullptr;
    QPushButton *save_button = nullptr;
    QLabel *status_label = nullptr;

private:
    void on_list_item_changed(QListWidgetItem *current, QListWidgetItem *previous);
    void on_form_changed(int form);
    // Keeps the editor's text in the entry and form it shows; false (after a
    // message) when the catalogue's charset cannot hold it.
    bool keepEdit();
    void showEntry(int entry, int form);
    void fillList();

    CatalogueDocument po;
    int m_shownEntry = -1;
    int m_shownForm = 0;
};

#pragma once
// The Pre-/Post Actions tab: a directory tree and file list that choose the
// watched file, the file watcher's controls, and the two action lists.
#include <QWidget>

class FileWatcher;
class QFileSystemModel;
class QLineEdit;
class QListView;
class QListWidget;
class QTreeView;

// A name of 8 to 32 characters drawn from A-Z and 0-9, none twice.
QString generate_random_string(int length);
QString generate_random_string();

class PrePostActionsTab : public QWidget
{
    Q_OBJECT
public:
    explicit PrePostActionsTab(QWidget *parent = nullptr);

    QString tab1_path;
    QFileSystemModel *tab1_dir_model = nullptr;
    QFileSystemModel *tab1_file_model = nullptr;
    QTreeView *tab1_file_tree = nullptr;
    QListView *tab1_file_list = nullptr;
    QLineEdit *tab1_path_lineEdit = nullptr;
    FileWatcher *watcher = nullptr;
    QListWidget *preActions = nullptr;
    QListWidget *postActions = nullptr;

    void tab1_file_tree_clicked(const QModelIndex &index);
    void tab1_file_list_clicked(const QModelIndex &index);
    void button_clicked_preadd();
    void button_clicked_preDel();
    void button_clicked_preClr();
    void button_clicked_postadd();
    void button_clicked_postDel();
    void button_clicked_postClr();

private:
    QWidget *buildFilesColumn();
    QWidget *buildActionColumn(const QString &title, QListWidget *&list, void (PrePostActionsTab::*add)(),
                               void (PrePostActionsTab::*del)(), void (PrePostActionsTab::*clear)());
};

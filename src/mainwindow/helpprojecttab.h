#pragma once
// The Help Project tab of the help-authoring page: the project directory, the
// project-type pictures, the directory tree with its context menu, the
// project-file list and the templates.
#include <QString>
#include <QWidget>

class QFileSystemModel;
class QLineEdit;
class QTreeView;
class QListView;
class PageHost;

// The project directory's slash form: ":" and "\" become "/", "//" becomes
// "/" (one pass each), and a leading "/" is added.
QString directorySlashForm(const QString &stored);
// The system path of a slash form: /C/Users/a is C:\Users\a on Windows; the
// slash form itself elsewhere.
QString directorySystemPath(const QString &slashForm);

enum class EnterOutcome { NotADirectory, Entered, Failed };
enum class CreateOutcome { NotADirectory, Cancelled, Created, Exists, NoPermission, Failed };

// "Enter Directory": makes dir the working directory and says so, or shows why not.
EnterOutcome entersDirectory(const QString &dir, QWidget *parent);
// "Create": asks for a name and creates dir/name with its missing parents.
CreateOutcome createDirectory(const QString &dir, QWidget *parent);

class HelpProjectTab : public QWidget
{
    Q_OBJECT
public:
    HelpProjectTab(QWidget *page, PageHost &host, QWidget *parent = nullptr);

    // Free height below both columns, where the step hint stands.
    static constexpr int kStepHintLane = 76;

    QString tab0_fold_userd;
    QString tab0_path;
    QFileSystemModel *tab0_dir_model = nullptr;
    QFileSystemModel *tab0_file_model = nullptr;
    QLineEdit *tab0_fold_edit1 = nullptr;
    QTreeView *tab0_file_tree = nullptr;
    QListView *tab0_file_list = nullptr;

    void tab0_fold_push1_clicked();
    // Applies the stored directory; false (and the old one kept) when it is no directory.
    bool tab0_fold_edit1_return();
    void tab0_file_tree_clicked(const QModelIndex &index);
    void tab0_file_list_clicked(const QModelIndex &index);
    void openContextMenuTreeView(const QPoint &position);

private:
    QWidget *buildLeftColumn(QWidget *page, PageHost &host);
    QWidget *buildRightColumn();
    void showRoot(const QString &systemPath);
};

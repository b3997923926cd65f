#pragma once
// The "Open .pro File" dialog: favourites, drives and the .pro files of a
// directory on the left; the path, a filter, the directory tree and the
// thirteen property rows of the shown project file on the right. A double
// click on a row edits that property of the file whose rows are shown.
// Favourites live in favorites.ini of the working directory, or in the
// user's settings folder when the program keeps its files there.
#include "favorites.h"

#include <QDialog>
#include <QStringList>

class LazyFolderModel;
class ProFileLister;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

class OpenProFileDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OpenProFileDialog(QWidget *parent = nullptr);

    // The favourites file of this dialog.
    static QString favoritesPath();

    void update_file_list(const QString &path);
    void update_project_files(const QString &path);
    // The text cut to length, after telling the user when it was longer.
    QString maxLength(const QString &text, int length);

    void on_favorite_double_clicked(QTreeWidgetItem *item);
    void on_drive_clicked(QTreeWidgetItem *item);
    void on_tree_view_clicked(const QModelIndex &index);
    void on_project_clicked(QTreeWidgetItem *item);
    void on_file_double_clicked(QTreeWidgetItem *item);
    void add_to_favorites();
    void remove_from_favorites();

    QString property_name;
    QString property_value;
    QString shownFile() const { return m_shownPath; }
    QStringList shown_values; // the thirteen values as shown

    QTreeWidget *favorites_tree = nullptr;
    QTreeWidget *drives_tree = nullptr;
    QTreeWidget *project_tree = nullptr;
    QTreeView *tree_view = nullptr;
    QTreeWidget *file_list = nullptr;
    QLineEdit *path_input = nullptr;
    QLineEdit *filter_input = nullptr;
    QLabel *label = nullptr;
    QPushButton *add_button = nullptr;
    QPushButton *remove_button = nullptr;
    QPushButton *open_button = nullptr;
    QPushButton *save_button = nullptr;
    QPushButton *cancel_button = nullptr;

private:
    QWidget *buildLeft();
    QWidget *buildRight();
    void fillFavorites();
    void showFavorites();
    void saveFavorites();
    void setDirectoryRoot(const QString &path);
    void clearRows();
    void applyFilter(const QString &text);
    void addProjectFiles(const QStringList &names);
    void warn(const QString &text);

    LazyFolderModel *m_dirs = nullptr; // folders only
    ProFileLister *m_lister = nullptr;
    QString m_listedFolder; // the folder the project tree shows
    Favorites m_favorites;
    QString m_shownPath;   // the file whose rows are shown
    QStringList m_values;  // its values, uncut; empty for a missing key
};

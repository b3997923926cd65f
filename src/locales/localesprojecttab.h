#pragma once
// The "Locales Project" tab: project name, project file (its double click
// opens the project file dialog) and description; the language pairs, the
// drives and a tree of directories and .pro files; the eight catalogue
// header fields, where Return moves on to the next field and from the last
// back to the first. Load and Save only trace.
#include <QVector>
#include <QWidget>

class LazyFolderModel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QModelIndex;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

class LocalesProjectTab : public QWidget
{
    Q_OBJECT
public:
    explicit LocalesProjectTab(QWidget *parent = nullptr);

    // What a click on a tree row prints: "file: NAME is packed." and so on;
    // empty for anything but a regular .pro file.
    static QString packedLine(const QString &path);
    // The label and placeholder texts of the eight header fields.
    static const QVector<QPair<QString, QString>> &headerFields();

    void on_item_double_clicked(QListWidgetItem *item);
    void on_treeLocales_double_clicked(const QModelIndex &index);
    void on_driveLocales_clicked(QTreeWidgetItem *item);
    void openContextMenuLocales(const QPoint &position);
    void btnOpenLocales_clicked();
    void btnSaveLocales_clicked();

    QListWidget *countryList = nullptr;
    QTreeWidget *drives_treeLocales = nullptr;
    // Sub-folders and .pro files, a folder listed when it is expanded.
    LazyFolderModel *modelLocales = nullptr;
    QTreeView *treeLocales = nullptr;
    QVector<QLineEdit *> localeliste; // e1Locales ... e8Locales
    QLineEdit *projectName = nullptr;
    QLineEdit *projectFile = nullptr;

private:
    QWidget *buildTopRow();
    QWidget *buildBrowser();
    QWidget *buildHeaderFields();
    void fillCountryList();
    void setTreeRoot(const QString &path);
};

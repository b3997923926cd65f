#pragma once
// The project manager of a page's project tab: a tree of the open project's
// kinds and file names, the selected kind's folder, the favourite project
// files and the buttons that open, clear and create projects; on the right a
// table per kind and a tab widget for the table creators. The widget owns its
// row lists and the store of the project it loaded last.
#include <QPointer>
#include <QStandardItemModel>
#include <QWidget>

#include <memory>
#include <optional>

#include "projectkinds.h"
#include "projectrows.h"
#include "projectstore.h"

class CustomListWidget;
class myProjectLineEdit;
class NewProjectDialog;
class QLineEdit;
class QMenu;
class QModelIndex;
class QTableView;
class QTabWidget;
class QTreeView;

class applicationProjectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit applicationProjectWidget(QWidget *parent = nullptr);
    ~applicationProjectWidget() override;

    void populate_tree();
    void expand_all_items(QTreeView *view, const QModelIndex &index);
    void setup_favorites(const QString &path);

    void pro_open_clicked();
    void pro_clear_clicked();
    void pro_new_clicked();
    void fav_add_clicked();
    void fav_del_clicked();
    void path_push_clicked();
    void on_item_clicked(const QModelIndex &index);
    void open_context_menu(const QPoint &position);
    // The menu open_context_menu shows at a viewport position.
    std::unique_ptr<QMenu> context_menu(const QPoint &position);
    // Opens a favourite: empties the tree, shows the path and loads it.
    void open_favorite(const QString &path);

    bool isItemInList(const QString &text) const;
    void messageBox(const QString &text);

    // The names under a kind's tree item, in order.
    QStringList kindNames(ProjectKind kind) const;
    QStandardItem *kindItem(ProjectKind kind) const { return m_kindItems.at(static_cast<int>(kind)); }
    QStandardItem *topItem() const { return m_top; }
    // The page of the "dBase" tab, where the dBase table creator goes.
    QWidget *dbaseTab() const { return m_dbaseTab; }
    // The store of the project loaded last, if any.
    const std::optional<ProjectStore> &store() const { return m_store; }
    // The "New Project..." dialog once it was opened, else null.
    NewProjectDialog *newProjectDialog() const;

    QStandardItemModel *model = nullptr;
    QStandardItem *selected_item = nullptr;
    myProjectLineEdit *path_edit = nullptr;
    QLineEdit *hlay_edit = nullptr;
    CustomListWidget *list_widget = nullptr;
    QTreeView *tree_view = nullptr;
    QTableView *list_view = nullptr;
    QTabWidget *tab_widget = nullptr;
    ProjectRows rows;

    QString dbase_path = QStringLiteral("./");
    QString dbase_path_forms, dbase_path_reports, dbase_path_programs, dbase_path_tables, dbase_path_images,
        dbase_path_queries, dbase_path_others;

private:
    QWidget *buildLeftHalf();
    QWidget *buildRightHalf();
    void readFavorites();
    void addFavoriteItem(const QString &path);
    QString &kindFolder(ProjectKind kind);
    QStandardItem *kindItemOf(QStandardItem *item) const;

    QStandardItem *m_top = nullptr;
    QVector<QStandardItem *> m_kindItems;
    QWidget *m_dbaseTab = nullptr;
    std::optional<ProjectStore> m_store;
    QPointer<NewProjectDialog> m_newDialog;
};

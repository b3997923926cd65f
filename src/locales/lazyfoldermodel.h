#pragma once
// A folder tree that lists a folder only when it is first expanded, and
// then a slice at a time, so a folder of many thousand entries neither
// delays the first rows nor holds the window. It shows sub-folders and the
// files that the extension rule of ExtensionFilterProxyModel accepts (no
// names beginning with "."); an empty extension list shows folders only.
// The rows of a folder come in as they are read and are put in name order
// once the folder has been read whole. A folder that has been read is
// watched: when it changes it is read again and its rows follow.
#include <QAbstractItemModel>
#include <QFileIconProvider>
#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <memory>
#include <vector>

class QDirIterator;

class LazyFolderModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit LazyFolderModel(QStringList extensions, QObject *parent = nullptr);
    ~LazyFolderModel() override;

    // The folder whose entries are the top rows; lists it at once. An empty
    // path: the drives of the file system are the top rows.
    void setRootPath(const QString &path);
    QString rootPath() const;
    QString filePath(const QModelIndex &index) const;
    bool isDir(const QModelIndex &index) const;
    // True while some folder is still being read.
    bool isListing() const { return m_reading != nullptr; }
    // Time one slice of reading may take.
    void setSliceMs(int ms) { m_sliceMs = ms; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex &parent = QModelIndex()) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

signals:
    // A folder has been read whole and its rows are in order.
    void folderListed(const QString &path);

private:
    struct Node;
    Node *nodeOf(const QModelIndex &index) const;
    QModelIndex indexOf(Node *node) const;
    void queue(Node *folder);
    void readSlice();
    void finishFolder(Node *folder);
    void applyFreshListing(Node *folder);
    void folderChanged(const QString &path);
    void forget(const Node *gone);
    Node *findFolder(const QString &path) const;
    void sortChildren(Node *folder);

    QStringList m_extensions;
    std::unique_ptr<Node> m_root;
    std::deque<Node *> m_waiting;
    Node *m_reading = nullptr;
    std::unique_ptr<QDirIterator> m_entries;
    QTimer m_next;
    int m_sliceMs = 10;
    bool m_inSlice = false;
    Qt::SortOrder m_order = Qt::AscendingOrder;
    QFileIconProvider m_icons;
    QFileSystemWatcher m_watcher;
    // What a folder read again holds, until it is compared with its rows.
    std::vector<std::unique_ptr<Node>> m_fresh;
};

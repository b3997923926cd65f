#include "lazyfoldermodel.h"

#include "extensionfilterproxymodel.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>

#include <algorithm>

struct LazyFolderModel::Node
{
    enum class State { Unread, Reading, Read };
    QString name;
    bool isDir = false;
    Node *parent = nullptr;
    int row = 0;
    State state = State::Unread;
    std::vector<std::unique_ptr<Node>> children;

    QString path() const
    {
        if (!parent)
            return name;
        const QString up = parent->path();
        if (up.isEmpty())
            return name; // a drive under the file system's root
        return up.endsWith(QLatin1Char('/')) ? up + name : up + QLatin1Char('/') + name;
    }
};

LazyFolderModel::LazyFolderModel(QStringList extensions, QObject *parent)
    : QAbstractItemModel(parent)
    , m_extensions(std::move(extensions))
{
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, &LazyFolderModel::readSlice);
}

LazyFolderModel::~LazyFolderModel() = default;

void LazyFolderModel::setRootPath(const QString &path)
{
    beginResetModel();
    m_next.stop();
    m_entries.reset();
    m_reading = nullptr;
    m_waiting.clear();
    m_root = std::make_unique<Node>();
    m_root->name = path.isEmpty() ? QString() : QDir::cleanPath(path);
    m_root->isDir = true;
    endResetModel();
    queue(m_root.get());
}

QString LazyFolderModel::rootPath() const
{
    return m_root ? m_root->name : QString();
}

LazyFolderModel::Node *LazyFolderModel::nodeOf(const QModelIndex &index) const
{
    return index.isValid() ? static_cast<Node *>(index.internalPointer()) : m_root.get();
}

QModelIndex LazyFolderModel::indexOf(Node *node) const
{
    return !node || node == m_root.get() ? QModelIndex() : createIndex(node->row, 0, node);
}

QString LazyFolderModel::filePath(const QModelIndex &index) const
{
    const Node *node = nodeOf(index);
    return node ? node->path() : QString();
}

bool LazyFolderModel::isDir(const QModelIndex &index) const
{
    const Node *node = nodeOf(index);
    return node && node->isDir;
}

QModelIndex LazyFolderModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *folder = nodeOf(parent);
    if (!folder || column != 0 || row < 0 || row >= static_cast<int>(folder->children.size()))
        return QModelIndex();
    return createIndex(row, column, folder->children[static_cast<size_t>(row)].get());
}

QModelIndex LazyFolderModel::parent(const QModelIndex &child) const
{
    const Node *node = nodeOf(child);
    return child.isValid() && node ? indexOf(node->parent) : QModelIndex();
}

int LazyFolderModel::rowCount(const QModelIndex &parent) const
{
    const Node *folder = nodeOf(parent);
    return folder && parent.column() <= 0 ? static_cast<int>(folder->children.size()) : 0;
}

int LazyFolderModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant LazyFolderModel::data(const QModelIndex &index, int role) const
{
    const Node *node = index.isValid() ? nodeOf(index) : nullptr;
    if (!node)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return node->name;
    case Qt::DecorationRole:
        return m_icons.icon(node->isDir ? QFileIconProvider::Folder : QFileIconProvider::File);
    case Qt::ToolTipRole:
        return node->path();
    default:
        return QVariant();
    }
}

QVariant LazyFolderModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (section == 0 && orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return tr("Name");
    return QVariant();
}

bool LazyFolderModel::hasChildren(const QModelIndex &parent) const
{
    const Node *folder = nodeOf(parent);
    if (!folder || !folder->isDir)
        return false;
    // Unread folders offer an expander; reading them tells.
    return folder->state == Node::State::Unread || !folder->children.empty();
}

bool LazyFolderModel::canFetchMore(const QModelIndex &parent) const
{
    const Node *folder = nodeOf(parent);
    return folder && folder->isDir && folder->state == Node::State::Unread;
}

void LazyFolderModel::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        queue(nodeOf(parent));
}

void LazyFolderModel::queue(Node *folder)
{
    if (folder->name.isEmpty() && !folder->parent) {
        // The whole file system: its drives ("/" here) are the rows.
        const QFileInfoList drives = QDir::drives();
        beginInsertRows(QModelIndex(), 0, drives.size() - 1);
        for (const QFileInfo &drive : drives) {
            auto node = std::make_unique<Node>();
            node->name = drive.filePath();
            node->isDir = true;
            node->parent = folder;
            node->row = static_cast<int>(folder->children.size());
            folder->children.push_back(std::move(node));
        }
        endInsertRows();
        folder->state = Node::State::Read;
        return;
    }
    folder->state = Node::State::Reading;
    m_waiting.push_back(folder);
    // A view that reacts to rows coming in may ask for more meanwhile.
    if (m_inSlice)
        m_next.start();
    else if (!m_reading)
        readSlice();
}

void LazyFolderModel::readSlice()
{
    QElapsedTimer slice;
    slice.start();
    m_inSlice = true;
    while (slice.elapsed() < m_sliceMs) {
        if (!m_reading) {
            if (m_waiting.empty())
                break;
            m_reading = m_waiting.front();
            m_waiting.pop_front();
            m_entries = std::make_unique<QDirIterator>(m_reading->path(),
                                                       QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        }
        std::vector<std::unique_ptr<Node>> found;
        // The clock is read every 64 entries: reading it costs more than an entry.
        for (int n = 1; m_entries->hasNext(); ++n) {
            m_entries->next();
            const QFileInfo info = m_entries->fileInfo();
            const bool dir = info.isDir();
            if (ExtensionFilterProxyModel::accepts(info.fileName(), dir, m_extensions)
                && (dir || (!m_extensions.isEmpty() && info.isFile()))) {
                auto node = std::make_unique<Node>();
                node->name = info.fileName();
                node->isDir = dir;
                node->parent = m_reading;
                found.push_back(std::move(node));
            }
            if (n % 64 == 0 && slice.elapsed() >= m_sliceMs)
                break;
        }
        if (!found.empty()) {
            const int first = static_cast<int>(m_reading->children.size());
            beginInsertRows(indexOf(m_reading), first, first + static_cast<int>(found.size()) - 1);
            for (auto &node : found) {
                node->row = static_cast<int>(m_reading->children.size());
                m_reading->children.push_back(std::move(node));
            }
            endInsertRows();
        }
        if (m_entries->hasNext())
            break;
        Node *done = m_reading;
        m_entries.reset();
        m_reading = nullptr;
        finishFolder(done);
    }
    m_inSlice = false;
    if (m_reading || !m_waiting.empty())
        m_next.start();
}

void LazyFolderModel::finishFolder(Node *folder)
{
    folder->state = Node::State::Read;
    sortChildren(folder);
    if (folder->children.empty()) {
        // The expander goes away.
        const QModelIndex index = indexOf(folder);
        if (index.isValid())
            emit dataChanged(index, index);
    }
    emit folderListed(folder->path());
}

void LazyFolderModel::sortChildren(Node *folder)
{
    auto &children = folder->children;
    const auto before = [this](const std::unique_ptr<Node> &a, const std::unique_ptr<Node> &b) {
        return m_order == Qt::AscendingOrder ? a->name < b->name : b->name < a->name;
    };
    if (std::is_sorted(children.begin(), children.end(), before))
        return;
    const QModelIndex parentIndex = indexOf(folder);
    emit layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
    std::stable_sort(children.begin(), children.end(), before);
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->row = static_cast<int>(i);
    const QModelIndexList persistent = persistentIndexList();
    for (const QModelIndex &old : persistent) {
        Node *node = static_cast<Node *>(old.internalPointer());
        if (node && node->parent == folder)
            changePersistentIndex(old, createIndex(node->row, old.column(), node));
    }
    emit layoutChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
}

void LazyFolderModel::sort(int column, Qt::SortOrder order)
{
    if (column != 0 || !m_root)
        return;
    m_order = order;
    // Folders still being read are put in order when they are done.
    std::vector<Node *> folders{m_root.get()};
    while (!folders.empty()) {
        Node *folder = folders.back();
        folders.pop_back();
        if (folder->state == Node::State::Read)
            sortChildren(folder);
        for (const auto &child : folder->children) {
            if (child->isDir)
                folders.push_back(child.get());
        }
    }
}

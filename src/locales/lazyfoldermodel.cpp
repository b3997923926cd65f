/*
 * Serves a folder tree to Qt views from Nodes that are filled in timed slices on the event loop.
 * setRootPath() and fetchMore() pass a folder to queue(); readSlice() takes the waiting folders in
 * turn, lists each with a QDirIterator and calls finishFolder(), which sorts the rows and watches
 * the folder. A change takes the same path from folderChanged(), but its entries gather in m_fresh
 * until applyFreshListing() turns the differences into row changes. Model indexes carry plain Node
 * pointers, so a Node must live as long as its row.
 */
#include "lazyfoldermodel.h"

#include "extensionfilterproxymodel.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <iterator>

// A parent owns its children, while the parent field is a plain back pointer. row must equal the
// node's position among its siblings, since indexOf() uses it without searching.
struct LazyFolderModel::Node
{
    // Reading covers the wait in the queue as well as the listing, so canFetchMore() and
    // folderChanged() turn down a folder that is already on its way.
    enum class State { Unread, Reading, Read };
    QString name;
    bool isDir = false;
    Node *parent = nullptr;
    int row = 0;
    State state = State::Unread;
    bool rereading = false; // read again after a change: rows are compared, not added
    std::vector<std::unique_ptr<Node>> children;

    // Built by walking up to the root on each call. Below "/home" the name "a" gives "/home/a";
    // below "/" no second slash is added, which gives "/a".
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
    // With an interval of zero the event loop gets its turn between two slices; readSlice() starts
    // the timer again while work is left.
    m_next.setSingleShot(true);
    m_next.setInterval(0);
    connect(&m_next, &QTimer::timeout, this, &LazyFolderModel::readSlice);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &LazyFolderModel::folderChanged);
}

// Defined here because unique_ptr needs the complete Node and QDirIterator types to delete them.
LazyFolderModel::~LazyFolderModel() = default;

void LazyFolderModel::setRootPath(const QString &path)
{
    beginResetModel();
    // What points into the old tree, the reader, the queue and the held-back entries, is cleared
    // before m_root is replaced and the old Nodes die.
    m_next.stop();
    m_entries.reset();
    m_reading = nullptr;
    m_waiting.clear();
    m_fresh.clear();
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    m_root = std::make_unique<Node>();
    m_root->name = path.isEmpty() ? QString() : QDir::cleanPath(path);
    m_root->isDir = true;
    endResetModel();
    // Comes after the reset has ended, as it may insert rows at once.
    queue(m_root.get());
}

QString LazyFolderModel::rootPath() const
{
    return m_root ? m_root->name : QString();
}

// An invalid index stands for the root, as in Qt's models. The result is null before the first
// setRootPath(), so callers test it.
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
    // Only column 0 has children. An invalid parent has column -1, hence the comparison with <=.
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
        // Chosen by kind alone, so drawing a row does not look at the file itself.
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
            // The whole path serves as the name, because fileName() is empty for a root such as
            // "/".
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

// Works through the queue until the slice's time is used up. m_reading and m_entries keep the
// place in a half-read folder, so the next slice goes on with the entry after the last one.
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
        // Entries are gathered first because beginInsertRows() needs the range before the children
        // grow; one signal then serves the whole batch.
        std::vector<std::unique_ptr<Node>> found;
        // The clock is read every 64 entries: reading it costs more than an entry.
        for (int n = 1; m_entries->hasNext(); ++n) {
            m_entries->next();
            const QFileInfo info = m_entries->fileInfo();
            const bool dir = info.isDir();
            // isFile() leaves out sockets, pipes and the like, even when their names carry a
            // listed extension.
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
        // A repeated listing is held back until it is whole: a row missing from one batch may
        // still turn up in the next.
        if (m_reading->rereading) {
            std::move(found.begin(), found.end(), std::back_inserter(m_fresh));
        } else if (!found.empty()) {
            const int first = static_cast<int>(m_reading->children.size());
            beginInsertRows(indexOf(m_reading), first, first + static_cast<int>(found.size()) - 1);
            for (auto &node : found) {
                node->row = static_cast<int>(m_reading->children.size());
                m_reading->children.push_back(std::move(node));
            }
            endInsertRows();
        }
        // Entries left over mean that time ran out; m_reading stays set and the timer resumes the
        // folder.
        if (m_entries->hasNext())
            break;
        Node *done = m_reading;
        m_entries.reset();
        // Cleared before finishFolder(), which may delete Nodes and emits folderListed(), so
        // isListing() no longer counts this folder then.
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
    // The watch set after the first listing serves the later ones, which only need comparing.
    if (folder->rereading)
        applyFreshListing(folder);
    else
        m_watcher.addPath(folder->path());
    // Sorting comes after the rows are merged and before folderListed(), so its receivers find the
    // final order.
    sortChildren(folder);
    if (folder->children.empty()) {
        // The expander goes away.
        const QModelIndex index = indexOf(folder);
        // Makes views ask hasChildren() again, which is now false. The root has no valid index and
        // is passed over.
        if (index.isValid())
            emit dataChanged(index, index);
    }
    emit folderListed(folder->path());
}

// Nodes found again are kept, and with them their children and the indexes that views hold. With
// rows a, b, c and a fresh listing of a, c, d, row b is removed and d is appended; finishFolder()
// sorts afterwards.
void LazyFolderModel::applyFreshListing(Node *folder)
{
    folder->rereading = false;
    QHash<QString, bool> fresh; // name -> is a folder
    for (const auto &node : m_fresh)
        fresh.insert(node->name, node->isDir);
    auto &children = folder->children;
    const QModelIndex parentIndex = indexOf(folder);
    QHash<QString, bool> kept;
    // Goes from the last row up, so a removal does not shift rows still to be compared.
    for (int row = static_cast<int>(children.size()) - 1; row >= 0; --row) {
        const Node &child = *children[static_cast<size_t>(row)];
        const auto now = fresh.constFind(child.name);
        // A file replaced by a folder of the same name does not match; its row goes and a new one
        // is added.
        if (now != fresh.constEnd() && now.value() == child.isDir) {
            kept.insert(child.name, true);
            continue;
        }
        // Must come before erase() frees the subtree, or m_waiting would keep pointers to deleted
        // Nodes.
        forget(children[static_cast<size_t>(row)].get());
        beginRemoveRows(parentIndex, row, row);
        children.erase(children.begin() + row);
        // The rows behind the gap are renumbered before endRemoveRows(), after which views ask for
        // indexes again.
        for (size_t i = static_cast<size_t>(row); i < children.size(); ++i)
            children[i]->row = static_cast<int>(i);
        endRemoveRows();
    }
    std::vector<std::unique_ptr<Node>> added;
    for (auto &node : m_fresh) {
        if (!kept.contains(node->name))
            added.push_back(std::move(node));
    }
    m_fresh.clear();
    if (added.empty())
        return;
    const int first = static_cast<int>(children.size());
    beginInsertRows(parentIndex, first, first + static_cast<int>(added.size()) - 1);
    for (auto &node : added) {
        node->row = static_cast<int>(children.size());
        children.push_back(std::move(node));
    }
    endInsertRows();
}

// Climbs from each waiting folder towards the root, so it catches gone itself and whatever lies
// below it. m_reading needs no test, as readSlice() clears it before finishing a folder.
void LazyFolderModel::forget(const Node *gone)
{
    // Nothing waits to read a folder that is no longer in the tree.
    const auto inside = [gone](const Node *n) {
        for (; n; n = n->parent) {
            if (n == gone)
                return true;
        }
        return false;
    };
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(), inside), m_waiting.end());
}

// Follows a path down by folder names and returns null when a step has no row. With the root
// "/home" the prefix is "/home/", so "/homework" does not match, while "/home/a/b" gives the steps
// a and b.
LazyFolderModel::Node *LazyFolderModel::findFolder(const QString &path) const
{
    if (!m_root)
        return nullptr;
    const QString clean = QDir::cleanPath(path);
    if (clean == m_root->path())
        return m_root.get();
    Node *folder = m_root.get();
    const QString prefix = m_root->path().endsWith(QLatin1Char('/')) || m_root->path().isEmpty()
                               ? m_root->path()
                               : m_root->path() + QLatin1Char('/');
    if (!clean.startsWith(prefix))
        return nullptr;
    QStringList steps = clean.mid(prefix.size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // split() drops the leading slash, yet the drive's row is named "/": "/usr/lib" becomes "/",
    // "usr", "lib".
    if (m_root->path().isEmpty() && clean.startsWith(QLatin1Char('/')))
        steps.prepend(QStringLiteral("/")); // under the drives
    for (const QString &step : steps) {
        const auto it = std::find_if(folder->children.begin(), folder->children.end(),
                                     [&](const std::unique_ptr<Node> &c) { return c->isDir && c->name == step; });
        if (it == folder->children.end())
            return nullptr;
        folder = it->get();
    }
    return folder;
}

void LazyFolderModel::folderChanged(const QString &path)
{
    Node *folder = findFolder(path);
    if (!folder || folder->state != Node::State::Read)
        return; // unknown, gone, or still being read
    // Set before queue(), which may read at once and would otherwise add the entries as new rows.
    folder->rereading = true;
    queue(folder);
}

void LazyFolderModel::sortChildren(Node *folder)
{
    auto &children = folder->children;
    const auto before = [this](const std::unique_ptr<Node> &a, const std::unique_ptr<Node> &b) {
        // Compares character codes, with folders and files mixed, so "B" comes before "a" in
        // ascending order.
        return m_order == Qt::AscendingOrder ? a->name < b->name : b->name < a->name;
    };
    // Spares views a layout change when the order already holds.
    if (std::is_sorted(children.begin(), children.end(), before))
        return;
    const QModelIndex parentIndex = indexOf(folder);
    emit layoutAboutToBeChanged({QPersistentModelIndex(parentIndex)}, QAbstractItemModel::VerticalSortHint);
    std::stable_sort(children.begin(), children.end(), before);
    for (size_t i = 0; i < children.size(); ++i)
        children[i]->row = static_cast<int>(i);
    // Sorting moves the owning pointers, not the Nodes, so the pointers inside indexes stay good
    // and only rows change. The persistent indexes, with which views remember selection and
    // expanded folders, are moved to the new rows before layoutChanged(). Those of other folders
    // keep their rows.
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
    if (column != 0)
        return;
    // Kept even without a root, since finishFolder() sorts later listings by it.
    m_order = order;
    if (!m_root)
        return;
    // Folders still being read are put in order when they are done.
    std::vector<Node *> folders{m_root.get()};
    while (!folders.empty()) {
        Node *folder = folders.back();
        folders.pop_back();
        if (folder->state == Node::State::Read)
            sortChildren(folder);
        // Goes below a folder that is being read again too, because its sub-folders may already
        // have been read.
        for (const auto &child : folder->children) {
            if (child->isDir)
                folders.push_back(child.get());
        }
    }
}

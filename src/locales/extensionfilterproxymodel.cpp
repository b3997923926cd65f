/*
 * Decides row by row what shows of a file system model. filterAcceptsRow() looks up the name and
 * kind of the source row and leaves the choice to the static accepts(), which needs no model of
 * its own.
 */
#include "extensionfilterproxymodel.h"

#include <QFileSystemModel>

ExtensionFilterProxyModel::ExtensionFilterProxyModel(QStringList extensions, QObject *parent)
    : QSortFilterProxyModel(parent)
    , m_extensions(std::move(extensions))
{
}

bool ExtensionFilterProxyModel::accepts(const QString &name, bool isDirectory, const QStringList &extensions)
{
    if (name.startsWith(QLatin1Char('.')))
        return false;
    if (isDirectory)
        return true;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    // Only the last dot counts: "a.b.PRO" is looked up as ".pro", and a name without a dot gives
    // -1 and is refused.
    return dot > 0 && extensions.contains(name.mid(dot).toLower());
}

bool ExtensionFilterProxyModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const
{
    const auto *model = qobject_cast<const QFileSystemModel *>(sourceModel());
    const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
    if (!model || !index.isValid())
        return false;
    return accepts(model->fileName(index), model->isDir(index), m_extensions);
}

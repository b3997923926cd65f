#pragma once
// Shows the directories and the files of a file system model whose
// extension, lower-cased, is in the list; names beginning with "." never
// show. Only for a QFileSystemModel source.
#include <QSortFilterProxyModel>
#include <QStringList>

class ExtensionFilterProxyModel : public QSortFilterProxyModel
{
    Q_OBJECT
public:
    // Extensions in lower case with the dot, such as ".pro".
    explicit ExtensionFilterProxyModel(QStringList extensions, QObject *parent = nullptr);

    // The rule itself, for a name and whether it is a directory.
    static bool accepts(const QString &name, bool isDirectory, const QStringList &extensions);

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QStringList m_extensions;
};

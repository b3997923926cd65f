// Any bytes as _internal/topics.txt: one row per line, numbered in file
// order, each under a parent no deeper than its count of leading "+" allows.
#include <mainwindow/topicstree.h>

#include <QIcon>
#include <QStandardItemModel>

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList lines = topicLines(QByteArray(reinterpret_cast<const char *>(data), int(size)));
    QStandardItemModel model;
    loadTopics(model, lines, QIcon());
    // Depth first, iteratively: the numbers run 1, 2, ... in line order.
    int expected = 1;
    std::vector<std::pair<QStandardItem *, int>> open;
    QStandardItem *root = model.invisibleRootItem();
    for (int r = root->rowCount() - 1; r >= 0; --r)
        open.push_back({root, r});
    while (!open.empty()) {
        const auto [parent, row] = open.back();
        open.pop_back();
        const QString &line = lines.at(expected - 1);
        if (parent->child(row, 1)->text() != QString::number(expected) || parent->columnCount() != 5)
            std::abort();
        int pluses = 0;
        while (pluses < line.size() && line.at(pluses) == QLatin1Char('+'))
            ++pluses;
        int depth = 0;
        // A top-level item has no parent item, not the invisible root.
        for (QStandardItem *p = parent; p && p != root; p = p->parent())
            ++depth;
        if (depth > pluses)
            std::abort();
        ++expected;
        QStandardItem *item = parent->child(row, 0);
        for (int r = item->rowCount() - 1; r >= 0; --r)
            open.push_back({item, r});
    }
    if (expected - 1 != lines.size())
        std::abort();
    return 0;
}

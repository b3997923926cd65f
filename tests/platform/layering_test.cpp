// Keeps the library picture true: a folder may include only from folders
// below it in the layers the build declares, and no folders include each
// other in a circle.
#include <QDir>
#include <QHash>
#include <QSet>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Folder a includes from folder b.
using Edge = std::pair<QString, QString>;

// The layers as the build declares them, lowest first.
QStringList declaredLayers()
{
    return QStringLiteral(KESTROM_LAYERS).split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

// A cycle through `from`, as "a -> b -> a", or empty.
QString cycleThrough(const QString &from, const QMultiHash<QString, QString> &graph)
{
    // Depth-first search with an explicit path; the graph is a dozen folders.
    QStringList path{from};
    QVector<QStringList> pending{graph.values(from)};
    QSet<QString> seen{from};
    while (!pending.isEmpty()) {
        if (pending.last().isEmpty()) {
            pending.removeLast();
            path.removeLast();
            continue;
        }
        const QString next = pending.last().takeLast();
        if (next == from)
            return (path + QStringList{from}).join(QStringLiteral(" -> "));
        if (seen.contains(next))
            continue;
        seen.insert(next);
        path << next;
        pending << graph.values(next);
    }
    return QString();
}

// Every include that runs upward or into a folder that is no layer, and
// every cycle between folders.
QStringList layeringFaults(const QStringList &layers, const QVector<Edge> &edges)
{
    QStringList faults;
    QMultiHash<QString, QString> graph;
    for (const auto &[from, to] : edges) {
        if (from == to)
            continue;
        const int own = layers.indexOf(from), other = layers.indexOf(to);
        if (own < 0)
            faults << from + QStringLiteral(": not a layer");
        else if (other > own)
            faults << from + QStringLiteral(" -> ") + to + QStringLiteral(": upward");
        if (!graph.contains(from, to))
            graph.insert(from, to);
    }
    QStringList cycles;
    QStringList folders = graph.uniqueKeys();
    folders.sort();
    for (const QString &folder : folders) {
        const QString cycle = cycleThrough(folder, graph);
        if (!cycle.isEmpty())
            cycles << QStringLiteral("cycle: ") + cycle;
    }
    return faults + cycles;
}

// Folder-to-folder includes of the source tree ("<folder>/..." includes of a
// known layer; system and Qt headers are none).
QVector<Edge> sourceIncludes(const QStringList &layers, int *files)
{
    const QString src = QStringLiteral(KESTROM_SOURCE_DIR "/src");
    const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s*[<"]([a-z0-9_]+)/)"),
                                     QRegularExpression::MultilineOption);
    QVector<Edge> edges;
    QDirIterator it(src, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString folder = QDir(src).relativeFilePath(path).section(QLatin1Char('/'), 0, 0);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        ++*files;
        edges.append({folder, folder});
        auto m = include.globalMatch(QString::fromUtf8(f.readAll()));
        while (m.hasNext()) {
            const QString target = m.next().captured(1);
            if (layers.contains(target))
                edges.append({folder, target});
        }
    }
    return edges;
}

TEST(Layering, TheSourceTreeKeepsItsDeclaredLayers)
{
    const QStringList layers = declaredLayers();
    ASSERT_GE(layers.size(), 5);
    EXPECT_EQ(layers.first(), "platform");
    EXPECT_EQ(layers.last(), "app");
    int files = 0;
    const QVector<Edge> edges = sourceIncludes(layers, &files);
    EXPECT_GT(files, 10);
    const QStringList faults = layeringFaults(layers, edges);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

struct LayeringCase
{
    const char *name;
    QVector<Edge> edges;
    QStringList faults;
};

void PrintTo(const LayeringCase &c, std::ostream *os)
{
    *os << c.name;
}

class LayeringCheck : public ::testing::TestWithParam<LayeringCase>
{
};

TEST_P(LayeringCheck, FindsUpwardIncludesAndCycles)
{
    const QStringList layers = {"low", "middle", "high"};
    EXPECT_EQ(layeringFaults(layers, GetParam().edges), GetParam().faults);
}

INSTANTIATE_TEST_SUITE_P(
    Graphs, LayeringCheck,
    ::testing::Values(
        LayeringCase{"downward_only", {{"high", "middle"}, {"middle", "low"}, {"high", "low"}}, {}},
        LayeringCase{"own_folder", {{"middle", "middle"}}, {}},
        LayeringCase{"one_upward_include", {{"low", "high"}}, {"low -> high: upward"}},
        LayeringCase{"a_folder_that_is_no_layer", {{"stray", "low"}}, {"stray: not a layer"}},
        LayeringCase{"cycle_of_two",
                     {{"high", "low"}, {"low", "high"}},
                     {"low -> high: upward", "cycle: high -> low -> high", "cycle: low -> high -> low"}},
        LayeringCase{"cycle_of_three",
                     {{"high", "middle"}, {"middle", "low"}, {"low", "high"}},
                     {"low -> high: upward", "cycle: high -> middle -> low -> high",
                      "cycle: low -> high -> middle -> low", "cycle: middle -> low -> high -> middle"}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

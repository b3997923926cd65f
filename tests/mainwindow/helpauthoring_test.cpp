// The help-authoring page's parts: trackers, directory rules, the directory
// menu's outcomes, the settings-page lists, the topics tree and the watcher.
#include <mainwindow/filewatcher.h>
#include <mainwindow/helpprojecttab.h>
#include <mainwindow/imagetrackers.h>
#include <mainwindow/prepostactionstab.h>
#include <mainwindow/quillerytab.h>
#include <mainwindow/topicstree.h>
#include <helpdoc/settings/mycustomlabel.h>
#include <helpdoc/settings/mycustomscrollarea.h>
#include <helpdoc/settings/optionstore.h>
#include <helpdoc/settings/settingspages.h>
#include <startup/genv.h>

#include <support/programcopy.h>
#include <support/widgettestsupport.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

// Tests the help-authoring page's widgets and free functions, mostly by building one part,
// clicking it or calling its members directly, and reading its state. Several parts share global
// state: the text catalogue, the scripted answers, the genv settings and the option store behind
// doxygenOptions(). Qt Test calls init() before every test function and data row, which resets the
// first three; tests that depend on the option store clear it themselves. Tests that change the
// current directory put it back.
class HelpAuthoringTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void trackers_data();
    void trackers();
    void directorySlashForm_data();
    void directorySlashForm();
    void createDirectoryOutcomes_data();
    void createDirectoryOutcomes();
    void enterDirectoryReportsFailure();
    void settingsListsSwitchPages();
    void expertPagesBuildTheirRowsWhenFirstShown();
    void searchFindsAnOptionByName();
    void saveDoxyfileWritesTheStore();
    void topicsLoading_data();
    void topicsLoading();
    void iconRuleFollowsEditsOnly();
    void idEditorHoldsLargeIds();
    void watcherCountsDown();
    void randomNamesHaveNoRepeats();
};

void HelpAuthoringTest::init()
{
    installTestCatalogue({{"Error", "Error"}, {"Project", "Project"}});
    scriptAnswers({});
    // The tracker rows that expect mode 0 rely on this, since neither the javadoc nor the pascal
    // tracker sets a mode and an earlier row's 1 or 2 would still be there.
    genv.HelpAuthoringConverterMode = 0;
    genv.v__app__img__int__ = QStringLiteral(KESTROM_SOURCE_DIR "/data/img");
}

// The mode changes on selecting only. The second press on doxygen clears the selection but leaves
// the 1 that the first press wrote, while quillery writes its own 2.
void HelpAuthoringTest::trackers_data()
{
    QTest::addColumn<QStringList>("presses");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("mode");
    QTest::newRow("doxygen twice: none selected, mode stays 1") << QStringList{"dox", "dox"} << "" << 1;
    QTest::newRow("quillery takes over from doxygen") << QStringList{"dox", "quill"} << "quill" << 2;
    QTest::newRow("javadoc clears c and leaves the mode") << QStringList{"c", "javadoc"} << "javadoc" << 0;
    QTest::newRow("pascal after c") << QStringList{"c", "pas"} << "pas" << 0;
}

// Presses the trackers in the row's order, then looks at all five, including those never pressed.
// State 2 with a lime border means selected and 0 with light gray not, so an empty name expects
// five unselected ones.
void HelpAuthoringTest::trackers()
{
    QFETCH(QStringList, presses);
    QFETCH(QString, selected);
    QFETCH(int, mode);
    QWidget host;
    QMap<QString, ImageTracker *> t = {{"dox", new doxygenImageTracker(&host)},
                                       {"quill", new quilleryImageTracker(&host)},
                                       {"c", new ccpplusImageTracker(&host)},
                                       {"javadoc", new javadocImageTracker(&host)},
                                       {"pas", new freepasImageTracker(&host)}};
    for (const QString &p : presses)
        QTest::mouseClick(t[p], Qt::LeftButton);
    for (auto it = t.begin(); it != t.end(); ++it) {
        QCOMPARE(it.value()->state, it.key() == selected ? 2 : 0);
        QCOMPARE(it.value()->bordercolor, it.key() == selected ? QStringLiteral("lime") : QStringLiteral("lightgray"));
    }
    QCOMPARE(genv.HelpAuthoringConverterMode, mode);
}

// A drive loses its colon and gains a leading slash: C:/Users/a becomes /C/Users/a. A path already
// in that form must come back unchanged, so converting twice does no harm.
void HelpAuthoringTest::directorySlashForm_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("slash");
    QTest::newRow("drive path") << "C:/Users/a" << "/C/Users/a";
    QTest::newRow("backslashes") << "C:\\Users\\a" << "/C/Users/a";
    QTest::newRow("already slash form") << "/C/Users/a" << "/C/Users/a";
    QTest::newRow("blanks trimmed") << "  /tmp  " << "/tmp";
}

void HelpAuthoringTest::directorySlashForm()
{
    QFETCH(QString, stored);
    QFETCH(QString, slash);
    // The leading :: is required: inside this class the plain name means the test slot, which
    // hides the free function.
    QCOMPARE(::directorySlashForm(stored), slash);
}

void HelpAuthoringTest::createDirectoryOutcomes_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("made");
    QTest::newRow("nested name makes nested folders") << "one/two" << int(CreateOutcome::Created) << "one/two";
    QTest::newRow("an existing folder") << "there" << int(CreateOutcome::Exists) << "there";
    // Without its blanks the name is empty, which leaves the starting folder itself, and that one
    // exists.
    QTest::newRow("a blank name exists already") << "  " << int(CreateOutcome::Exists) << "";
}

// Besides the outcome, the folder must really be there afterwards. The last check replaces slashes
// by backslashes and looks for a folder called one\two; names without a slash are let through, as
// the replacement would leave them as they are.
void HelpAuthoringTest::createDirectoryOutcomes()
{
    QFETCH(QString, answer);
    QFETCH(int, outcome);
    QFETCH(QString, made);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("there"));
    scriptAnswers({answer});
    QCOMPARE(int(createDirectory(dir.path(), nullptr)), outcome);
    QVERIFY(QFileInfo(dir.filePath(made)).isDir());
    // No folder named with a backslash appears anywhere.
    QVERIFY(!QFileInfo::exists(dir.filePath(QString(answer).replace('/', '\\'))) || !answer.contains('/'));
}

void HelpAuthoringTest::enterDirectoryReportsFailure()
{
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    const QString locked = dir.filePath(QStringLiteral("locked"));
    QDir().mkdir(locked);
    // Leaves reading but takes away the execute permission, which Unix systems demand for entering
    // a directory.
    QFile::setPermissions(locked, QFileDevice::ReadOwner);
    StreamCapture err(StreamCapture::Stderr);
    const EnterOutcome outcome = entersDirectory(locked, nullptr);
    // Whether the directory changed tells which user is running the test. Either way the reported
    // outcome has to match what really happened.
    if (QDir::currentPath() == before) {
        QCOMPARE(outcome, EnterOutcome::Failed);
        QVERIFY(!err.text().contains(QStringLiteral("Operation successfully")));
    } else {
        // Running as a user the permission does not stop (root).
        QCOMPARE(outcome, EnterOutcome::Entered);
    }
    QDir::setCurrent(before);
    QCOMPARE(entersDirectory(dir.path(), nullptr), EnterOutcome::Entered);
    // The current directory is reported with symbolic links resolved, so the temporary path is
    // resolved the same way before comparing.
    QCOMPARE(QDir::currentPath(), QDir(dir.path()).canonicalPath());
    QDir::setCurrent(before);
}

// Pages are numbered from 1 across both lists: 1 to 4 are in sv_1 and 5 to 22 in sv_2. So page 3
// is sv_1 index 2 on the first tab, and 23 is past the end and refused.
void HelpAuthoringTest::settingsListsSwitchPages()
{
    QWidget window;
    QuilleryTab tab(&window);
    QCOMPARE(tab.sv_1.size(), 4);
    QCOMPARE(tab.sv_2.size(), 18);
    window.show();
    tab.inner->setCurrentIndex(1);
    tab.handle_item_click(tab.list_widget_2->item(6));
    // isHidden() tells what was set on the page itself; isVisible() would also depend on its
    // parents and the current tab.
    for (int i = 0; i < 18; ++i)
        QCOMPARE(!tab.sv_2.at(i)->isHidden(), i == 6);
    // "Project" is in both lists: the current tab decides.
    tab.handle_item_click(tab.list_widget_2->item(0));
    QVERIFY(!tab.sv_2.at(0)->isHidden());
    QVERIFY(!tab.sv_1.at(0)->isHidden());
    QVERIFY(tab.showSettingsPage(3));
    QCOMPARE(tab.inner->currentIndex(), 0);
    QVERIFY(!tab.sv_1.at(2)->isHidden());
    QVERIFY(tab.sv_1.at(0)->isHidden());
    QVERIFY(!tab.showSettingsPage(23));
}

// The expert pages put off creating their option rows until they are first shown. The test checks
// that showing the window builds none, and that opening one page does not build the next.
void HelpAuthoringTest::expertPagesBuildTheirRowsWhenFirstShown()
{
    // The 6 in the key is the page number, and page 6 is sv_2 index 6 - 4 - 1 = 1. Its two rows
    // end up as a checked box for A0201 and a line edit for A0202, found below by their object
    // names.
    installTestCatalogue({{"label_6_elements", "[[1, 5, 0, true], [2, 2, 0]]"}, {"A0201", "OPT_A"}, {"A0202", "OPT_B"}});
    QWidget window;
    QuilleryTab tab(&window);
    window.show();
    // The cast is unchecked, so it relies on sv_2 holding nothing but ExpertSettingsPage objects.
    const auto rowsOf = [&](int i) { return static_cast<ExpertSettingsPage *>(tab.sv_2.at(i))->rowsBuilt(); };
    for (int i = 0; i < 18; ++i)
        QVERIFY(!rowsOf(i));
    tab.inner->setCurrentIndex(1);
    QVERIFY(rowsOf(0));
    QVERIFY(!rowsOf(1));
    tab.handle_item_click(tab.list_widget_2->item(1));
    QVERIFY(rowsOf(1));
    // Built while shown, the new widgets show with their page.
    auto *box = tab.sv_2.at(1)->findChild<QCheckBox *>(QStringLiteral("OPT_A:QCheckBox"));
    QVERIFY(box && box->isVisible() && box->isChecked());
    QVERIFY(tab.sv_2.at(1)->findChild<QLineEdit *>(QStringLiteral("OPT_B:6"))->isVisible());
    QVERIFY(!rowsOf(2));
    // Every other page builds its rows when it is opened, the page before hidden.
    for (int i = 2; i < 18; ++i) {
        tab.handle_item_click(tab.list_widget_2->item(i));
        QVERIFY2(rowsOf(i), qPrintable(QString::number(i)));
        QVERIFY(!tab.sv_2.at(i - 1)->isVisible());
    }
}

// Typing filters the list of expert pages by their options; Return then opens the page of the
// match and scrolls its row into view.
void HelpAuthoringTest::searchFindsAnOptionByName()
{
    // Input (page 8) holds A0401 .. A0428 (the catalogue names none of
    // them, so each shows its key), more than its view shows at once.
    QStringList rows;
    for (int i = 1; i <= 40; ++i)
        rows << QStringLiteral("[%1, 2, 0]").arg(i);
    installTestCatalogue({{"Project", "Project"}, {"label_8_elements", '[' + rows.join(',') + ']'}});
    doxygenOptions().clear();
    QWidget window;
    window.resize(1000, 700);
    QuilleryTab tab(&window);
    window.show();
    // Filtered entries are hidden, not removed, so the list's count stays the same and the hidden
    // flag has to be read.
    const auto shownEntries = [&] {
        QStringList out;
        for (int i = 0; i < tab.list_widget_2->count(); ++i) {
            if (!tab.list_widget_2->item(i)->isHidden())
                out << tab.list_widget_2->item(i)->text();
        }
        return out;
    };
    // Lower case and an incomplete key on purpose: a042 has to match keys such as A0428.
    tab.optionSearch->setText(QStringLiteral("a042"));
    QCOMPARE(shownEntries(), QStringList{QStringLiteral("Input")});
    tab.optionSearch->setText(QStringLiteral("no such option"));
    QCOMPARE(shownEntries(), QStringList());
    QVERIFY(!tab.findOption(tab.optionSearch->text()));
    tab.optionSearch->clear();
    QCOMPARE(shownEntries().size(), 18);

    tab.optionSearch->setText(QStringLiteral("A0428"));
    QTest::keyClick(tab.optionSearch, Qt::Key_Return);
    QCOMPARE(tab.inner->currentIndex(), 1);
    // Page 8 is sv_2 index 8 - 4 - 1 = 3.
    auto *input = tab.sv_2.at(3);
    QVERIFY(input->isVisible());
    myCustomLabel *found = nullptr;
    for (myCustomLabel *label : input->findChildren<myCustomLabel *>()) {
        if (label->helpToken == QLatin1String("A0428"))
            found = label;
    }
    QVERIFY(found);
    // Layout and scrolling may still be pending after the key, and positions read before they are
    // done would be stale.
    QApplication::processEvents();
    QVERIFY(input->verticalScrollBar()->value() > 0);
    // The label's rectangle is converted to viewport coordinates, so containing it means that the
    // whole label can be seen and not just its first line.
    const QRect inView = QRect(found->mapTo(input->viewport(), QPoint(0, 0)), found->size());
    QVERIFY2(input->viewport()->rect().contains(inView), qPrintable(QString::number(inView.top())));
}

void HelpAuthoringTest::saveDoxyfileWritesTheStore()
{
    doxygenOptions().clear();
    QuilleryTab tab;
    // Set in the store after the tab was built, and not through a widget, so finding it in the
    // file shows that saving reads the store.
    doxygenOptions().setValue(QStringLiteral("PROJECT_NAME"), QStringLiteral("Saved here"));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Doxyfile"));
    scriptAnswers({path});
    QTest::mouseClick(tab.saveDoxyfileButton, Qt::LeftButton);
    QCOMPARE(readFile(path), doxygenOptions().toDoxyfile());
    QVERIFY(readFile(path).contains("PROJECT_NAME           = \"Saved here\"\n"));

    // A folder that is not there: said, and nothing written.
    const QString missing = dir.filePath(QStringLiteral("missing/Doxyfile"));
    scriptAnswers({missing});
    StreamCapture err(StreamCapture::Stderr);
    QTest::mouseClick(tab.saveDoxyfileButton, Qt::LeftButton);
    QVERIFY2(err.text().contains(QStringLiteral("No such file or directory")), qPrintable(err.text()));
    QVERIFY(!QFileInfo::exists(missing));
    // Cancelled: nothing happens.
    scriptAnswers({QString()});
    QTest::mouseClick(tab.saveDoxyfileButton, Qt::LeftButton);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("Doxyfile")});
}

// Expected paths end in the topic's number, which counts the lines from 1 whatever their depth.
void HelpAuthoringTest::topicsLoading_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("paths");
    QTest::newRow("depth by plus signs")
        << QStringList{"Intro", "+Setup", "++Details", "Usage"}
        << QStringList{"Intro:1", "Intro/Setup:2", "Intro/Setup/Details:3", "Usage:4"};
    // A line can be at most one level below the one before it. With three plus signs, Deep lands
    // on level 1 under Top, and Deep2, also with three, on level 2 under Deep.
    QTest::newRow("a deep line goes under the last one")
        << QStringList{"Top", "+++Deep", "+++Deep2"} << QStringList{"Top:1", "Top/Deep:2", "Top/Deep/Deep2:3"};
    QTest::newRow("plus signs at both ends and blanks") << QStringList{"+ Name +"} << QStringList{"Name:1"};
}

namespace {
// Walks the tree depth first and writes one "path:number" entry per row. Column 0 holds the name
// and carries the children, column 1 holds the number.
void collect(const QStandardItem *parent, const QString &prefix, QStringList &out)
{
    for (int r = 0; r < parent->rowCount(); ++r) {
        const QString path = prefix.isEmpty() ? parent->child(r, 0)->text() : prefix + '/' + parent->child(r, 0)->text();
        out << path + ':' + parent->child(r, 1)->text();
        collect(parent->child(r, 0), path, out);
    }
}
} // namespace

void HelpAuthoringTest::topicsLoading()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, paths);
    QStandardItemModel model;
    loadTopics(model, lines, QIcon());
    QStringList got;
    collect(model.invisibleRootItem(), QString(), got);
    QCOMPARE(got, paths);
}

void HelpAuthoringTest::iconRuleFollowsEditsOnly()
{
    TopicsTree tree;
    loadTopics(*tree.model(), {"Intro"}, QIcon());
    int changes = 0;
    // Connected after loading, so the changes made while filling the model are not counted.
    connect(tree.model(), &QStandardItemModel::dataChanged, [&changes] { ++changes; });
    const QModelIndex status = tree.model()->index(0, 2);
    tree.model()->setData(status, QStringLiteral("Needs Review"), Qt::EditRole);
    // One change for the text, one for its icon; the icon's change sets nothing further.
    QCOMPARE(changes, 2);
    QCOMPARE(topicIconFile(status.data().toString()), QStringLiteral("icon_blue.png"));
    QVERIFY(!status.data(Qt::DecorationRole).value<QIcon>().isNull());
    // A text that is none of the known states falls back to the editing icon.
    QCOMPARE(topicIconFile(QStringLiteral("Renamed topic")), QStringLiteral("edit.png"));
}

// A QSpinBox left at its default range ends at 99. With that range, merely opening and closing the
// editor would turn 150 into 99.
void HelpAuthoringTest::idEditorHoldsLargeIds()
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("150")));
    SpinEditDelegateID delegate;
    QWidget parent;
    // Declared after the parent, so the editor is destroyed first and removes itself from the
    // parent, which then does not delete it a second time.
    std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, {}, model.index(0, 0)));
    delegate.setEditorData(editor.get(), model.index(0, 0));
    delegate.setModelData(editor.get(), &model, model.index(0, 0));
    QCOMPARE(model.index(0, 0).data().toInt(), 150);
}

void HelpAuthoringTest::watcherCountsDown()
{
    QWidget host;
    QLineEdit path;
    FileWatcher watcher(&path, &host);
    QCOMPARE(watcher.tab1_countdownLabel->text(), QStringLiteral("Select time:"));
    watcher.startWatching();
    QCOMPARE(watcher.tab1_countdownLabel->text(), QStringLiteral("Next check in: 10 Seconds"));
    QVERIFY(watcher.timer->isActive());
    QCOMPARE(watcher.timer->interval(), 1000);
    // Changing the choice while the countdown runs must not disturb it: the tenth tick starts
    // again at 10, and 60 is taken over by the next startWatching().
    watcher.tab1_timeComboBox->setCurrentText(QStringLiteral("60"));
    QStringList seen;
    for (int tick = 1; tick <= 10; ++tick) {
        // Called directly instead of waiting for the timer, so ten seconds of countdown take no
        // time.
        watcher.updateCountdown();
        // Cuts out the number: in "Next check in: 9 Seconds" the fields counted from 0 are Next,
        // check, in: and 9.
        seen << watcher.tab1_countdownLabel->text().section(' ', 3, 3);
    }
    // The label never shows 0; the tenth tick checks and starts again at 10.
    QCOMPARE(seen, QStringList({"9", "8", "7", "6", "5", "4", "3", "2", "1", "10"}));
    watcher.stopWatching();
    QVERIFY(!watcher.timer->isActive());
    QCOMPARE(watcher.tab1_countdownLabel->text(), QStringLiteral("Select time."));
    watcher.startWatching();
    QCOMPARE(watcher.currentTime, 60);
}

void HelpAuthoringTest::randomNamesHaveNoRepeats()
{
    for (int i = 0; i < 50; ++i) {
        const QString name = generate_random_string();
        QVERIFY(name.size() >= 8 && name.size() <= 32);
        // A set keeps one of each character, so equal sizes mean that no character occurs twice
        // within the name. Two names may still be alike; that is not tested.
        QCOMPARE(QSet<QChar>(name.begin(), name.end()).size(), name.size());
    }
}

KESTROM_QTEST_MAIN(HelpAuthoringTest)
#include "helpauthoring_test.moc"

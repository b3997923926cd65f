// The Doxygen option store: defaults from the option table, values taken
// as Doxygen takes them, reset and the change signal; the Doxyfile reader
// filling it with no page built, pages showing it when built, the changed
// mark and reset on a page, and a saved Doxyfile that Doxygen reads back.
#include <helpdoc/interpreter_doxygen.h>
#include <helpdoc/settings/convert.h>
#include <helpdoc/settings/mycustomlabel.h>
#include <helpdoc/settings/optionbinding.h>
#include <helpdoc/settings/optionstore.h>
#include <helpdoc/settings/settingspages.h>
#include <startup/catalogue.h>
#include <startup/errors.h>
#include <support/programcopy.h>
#include <support/streamcapture.h>
#include <support/testcatalogue.h>
#include <support/widgettestsupport.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextEdit>

// Qt Test calls the private slots in order: initTestCase once, init before each case, and a _data
// slot ahead of the case it feeds. The cases share one process-wide option store, which the
// Doxyfile reader and the pages' widgets write to and which pages and saving read from. Values are
// therefore followed from file to store to page, back from page to store, and out to a new file.
class OptionStoreTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void startsWithTheTableDefaults();
    void takesValuesAsDoxygenDoes_data();
    void takesValuesAsDoxygenDoes();
    void readerFillsTheStoreBeforeAnyPageIsBuilt();
    void refusedValuesAreReportedWhereAPageCouldShowThem();
    void changedMarkAndResetOnABuiltPage();
    void savedDoxyfileReadsBackTheSame();
    void failedSaveLeavesNoFile();
};

namespace {
// Reads the file into the store, as Convert does.
void readDoxyfile(const QString &path)
{
    // Reset first, so an option the file does not mention ends at its default and not at the value
    // of an earlier read.
    doxygenOptions().resetAll();
    interpreter_DoxyGen reader(path);
    try {
        // An ENoParserError is swallowed: the cases judge a read by what the store holds
        // afterwards.
        reader.parse();
    } catch (const ENoParserError &) {
    }
}

// Finds the label by its option name, not by its shown text. It returns null if the page has no
// such label, so it should be asked for options of that page.
myCustomLabel *labelOf(QWidget *page, const QString &option)
{
    for (myCustomLabel *label : page->findChildren<myCustomLabel *>()) {
        if (label->helpToken == option)
            return label;
    }
    return nullptr;
}

// What Doxygen itself makes of a Doxyfile: the options that differ from
// its defaults.
QString doxygenReads(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("doxygen"), {QStringLiteral("-x"), path});
    // Waits at most 30 seconds. If the program did not start, the result is simply an empty text,
    // which callers must tell apart from a real answer.
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

void OptionStoreTest::initTestCase()
{
    installCatalog(builtCatalogue());
}

void OptionStoreTest::init()
{
    // The store and both lists outlive a case. Without clearing them, a value set in one case
    // would be taken for a default in the next, and the checks that no page was built would fail.
    doxygenOptions().clear();
    DoxyGenElementLayoutList.clear();
    DoxyGenCheckBoxList.clear();
}

void OptionStoreTest::startsWithTheTableDefaults()
{
    DoxygenOptionStore &store = doxygenOptions();
    const QStringList names = store.names();
    // The lower bound keeps the loop below from passing on an empty or half-filled table.
    QVERIFY2(names.size() > 250, qPrintable(QString::number(names.size())));
    for (const QString &name : names) {
        QVERIFY2(store.isDefault(name), qPrintable(name));
        QVERIFY2(store.value(name) == store.defaultValue(name), qPrintable(name));
    }
    QCOMPARE(store.value(QStringLiteral("TAB_SIZE")), QStringLiteral("4"));
    QCOMPARE(store.value(QStringLiteral("GENERATE_HTML")), QStringLiteral("YES"));
    QCOMPARE(store.value(QStringLiteral("OUTPUT_LANGUAGE")), QStringLiteral("English"));
    QCOMPARE(store.value(QStringLiteral("PROJECT_NAME")), QStringLiteral("My Project"));
    // For options that hold a list, items() gives the single entries. value(0) yields an empty
    // string if there are none, so the comparison fails without a crash.
    QCOMPARE(store.items(QStringLiteral("ABBREVIATE_BRIEF")).value(0), QStringLiteral("The $name class"));
    QCOMPARE(store.option(QStringLiteral("TAB_SIZE"))->page, 5);
    QCOMPARE(store.option(QStringLiteral("DOT_IMAGE_FORMAT"))->page, 22);
    // Nothing was built to know all this.
    QVERIFY(DoxyGenElementLayoutList.isEmpty());
}

// Each row gives an option, the value offered, what the store should hold afterwards and the
// report. An empty report means the value was accepted. A refused value leaves the old one in
// place: 16 is taken for TAB_SIZE, but 17 leaves 4 and is not cut down to 16.
void OptionStoreTest::takesValuesAsDoxygenDoes_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("report");
    QTest::newRow("text as it stands") << "PROJECT_NAME" << "Gr\u00fc\u00dfe \"x\"" << "Gr\u00fc\u00dfe \"x\"" << "";
    QTest::newRow("yes in any case") << "GENERATE_LATEX" << "yEs" << "YES" << "";
    QTest::newRow("neither yes nor no") << "GENERATE_HTML" << "maybe" << "YES" << "for checkbox";
    QTest::newRow("number in range") << "TAB_SIZE" << " 16 " << "16" << "";
    QTest::newRow("number above range, not clamped") << "TAB_SIZE" << "17" << "4" << "for spinbox";
    QTest::newRow("no number") << "TAB_SIZE" << "eight" << "4" << "for spinbox";
    QTest::newRow("empty number: the default") << "TAB_SIZE" << "" << "4" << "";
    QTest::newRow("item in any case, stored as listed") << "DOT_IMAGE_FORMAT" << "SVG" << "svg" << "";
    QTest::newRow("unknown item") << "DOT_IMAGE_FORMAT" << "bmp" << "png" << "for combobox";
    QTest::newRow("language") << "OUTPUT_LANGUAGE" << "german" << "German" << "";
    QTest::newRow("an accepted key no page shows is kept as text")
        << "NOT_ON_ANY_PAGE" << "a b" << "a b" << "";
}

void OptionStoreTest::takesValuesAsDoxygenDoes()
{
    QFETCH(QString, option);
    QFETCH(QString, value);
    QFETCH(QString, stored);
    QFETCH(QString, report);
    DoxygenOptionStore &store = doxygenOptions();
    // The spy must be connected before the value is set, or the signal would be missed.
    QSignalSpy changed(&store, &DoxygenOptionStore::valueChanged);
    const QString before = store.value(option);
    QCOMPARE(store.setValue(option, value), report);
    QCOMPARE(store.value(option), stored);
    // Worked out from the values, not from the report: yEs turns NO into YES and counts as new,
    // while an empty TAB_SIZE is accepted yet stays 4. The signal is expected just for a real
    // change.
    const bool isNew = stored != before;
    QCOMPARE(changed.size(), isNew ? 1 : 0);
    if (isNew)
        QCOMPARE(changed.at(0).at(0).toString(), option);
    // The value before was the default, since init cleared the store, so "unchanged" and "default"
    // mean the same here.
    QCOMPARE(store.isDefault(option), !isNew);
    // The same value again changes nothing.
    store.setValue(option, value);
    QCOMPARE(changed.size(), isNew ? 1 : 0);
    // The reset is checked just for options marked as defined; the row with a key no page shows is
    // there to test keeping text.
    if (store.option(option)->defined) {
        store.reset(option);
        QCOMPARE(store.value(option), before);
        QVERIFY(store.isDefault(option));
        // One signal from setting and one from the reset make two. If the value had never left its
        // default, the reset is silent as well.
        QCOMPARE(changed.size(), isNew ? 2 : 0);
    }
}

void OptionStoreTest::readerFillsTheStoreBeforeAnyPageIsBuilt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Doxyfile"));
    // The quoted entry with blanks is a single item, so the list has two. The lower-case yes must
    // come out as YES.
    writeFile(path, "PROJECT_NAME = \"Store test\"\nTAB_SIZE = 8\nCREATE_SUBDIRS = yes\n"
                    "OUTPUT_LANGUAGE = German\nABBREVIATE_BRIEF = \"The $name class\" is\n");
    readDoxyfile(path);
    DoxygenOptionStore &store = doxygenOptions();
    QCOMPARE(store.value(QStringLiteral("PROJECT_NAME")), QStringLiteral("Store test"));
    QCOMPARE(store.value(QStringLiteral("TAB_SIZE")), QStringLiteral("8"));
    QCOMPARE(store.value(QStringLiteral("CREATE_SUBDIRS")), QStringLiteral("YES"));
    QCOMPARE(store.items(QStringLiteral("ABBREVIATE_BRIEF")), QStringList({"The $name class", "is"}));
    QVERIFY(!store.isDefault(QStringLiteral("ABBREVIATE_BRIEF")));
    QVERIFY(DoxyGenElementLayoutList.isEmpty());

    // Built afterwards, the page shows what was read.
    ExpertSettingsPage page(5, nullptr, QString());
    // Widgets are found by object name: the option with the page number for a line edit, the
    // option with the widget's class for the others.
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("PROJECT_NAME:5"))->text(), QStringLiteral("Store test"));
    QCOMPARE(page.findChild<QSpinBox *>(QStringLiteral("TAB_SIZE:QSpinBox"))->value(), 8);
    QVERIFY(page.findChild<QCheckBox *>(QStringLiteral("CREATE_SUBDIRS:QCheckBox"))->isChecked());
    QCOMPARE(page.findChild<QComboBox *>(QStringLiteral("OUTPUT_LANGUAGE:QComboBox"))->currentText(),
             QStringLiteral("German"));
    // The text field shows a list with one item to a line and without the quotes of the file.
    QCOMPARE(page.findChild<QTextEdit *>(QStringLiteral("ABBREVIATE_BRIEF:QTextEdit"))->toPlainText(),
             QStringLiteral("The $name class\nis"));
    QVERIFY(labelOf(&page, QStringLiteral("TAB_SIZE"))->isChanged());
    QVERIFY(!labelOf(&page, QStringLiteral("PROJECT_BRIEF"))->isChanged());

    // A second read: what it leaves out is back at its default, on the page too.
    writeFile(path, "PROJECT_NAME = Other\n");
    // The page from before is still open during this read. Resetting the store must reach its
    // widgets and labels, as TAB_SIZE going from 8 back to 4 shows.
    readDoxyfile(path);
    QCOMPARE(page.findChild<QSpinBox *>(QStringLiteral("TAB_SIZE:QSpinBox"))->value(), 4);
    QVERIFY(!labelOf(&page, QStringLiteral("TAB_SIZE"))->isChanged());
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("PROJECT_NAME:5"))->text(), QStringLiteral("Other"));
}

void OptionStoreTest::refusedValuesAreReportedWhereAPageCouldShowThem()
{
    // Convert (a window, no page built) is told; the command line is not.
    QWidget window;
    // Two turns, with a window and without one. The cast gives both entries the same type, which
    // the braced list needs in order to be deduced.
    for (QWidget *parent : {&window, static_cast<QWidget *>(nullptr)}) {
        // A new capture for each turn, so the message from the first is not found again in the
        // second.
        StreamCapture err(StreamCapture::Stderr);
        findWidgetHelper(parent, QStringLiteral("TAB_SIZE"), QStringLiteral("99"), false, {}, {});
        // One check covers both turns: the message must be there with a parent and must be absent
        // without one. The value itself is refused either way and stays 4.
        QCOMPARE(err.text().contains(QStringLiteral("unexpected token: 'for spinbox: TAB_SIZE = 99'")), parent != nullptr);
        QCOMPARE(doxygenOptions().value(QStringLiteral("TAB_SIZE")), QStringLiteral("4"));
    }
    // Without a window just the message is missing; a valid value still reaches the store.
    findWidgetHelper(nullptr, QStringLiteral("TAB_SIZE"), QStringLiteral("12"), false, {}, {});
    QCOMPARE(doxygenOptions().value(QStringLiteral("TAB_SIZE")), QStringLiteral("12"));
}

void OptionStoreTest::changedMarkAndResetOnABuiltPage()
{
    ExpertSettingsPage page(5, nullptr, QString());
    auto *name = page.findChild<QLineEdit *>(QStringLiteral("PROJECT_NAME:5"));
    auto *subdirs = page.findChild<QCheckBox *>(QStringLiteral("CREATE_SUBDIRS:QCheckBox"));
    auto *brief = page.findChild<QTextEdit *>(QStringLiteral("ABBREVIATE_BRIEF:QTextEdit"));
    QVERIFY(name && subdirs && brief);
    myCustomLabel *nameLabel = labelOf(&page, QStringLiteral("PROJECT_NAME"));
    QVERIFY(!nameLabel->isChanged());

    // Selecting the old text first makes the typing replace it; otherwise the new letters would be
    // added to "My Project".
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Typed"));
    subdirs->click();
    // Each line becomes one item, so "two words" stays together despite its blank.
    brief->setPlainText(QStringLiteral("one\ntwo words"));
    DoxygenOptionStore &store = doxygenOptions();
    QCOMPARE(store.value(QStringLiteral("PROJECT_NAME")), QStringLiteral("Typed"));
    QCOMPARE(store.value(QStringLiteral("CREATE_SUBDIRS")), QStringLiteral("YES"));
    QCOMPARE(store.items(QStringLiteral("ABBREVIATE_BRIEF")), QStringList({"one", "two words"}));
    QVERIFY(nameLabel->isChanged());
    // The mark is shown through the label's style sheet, which has to be empty again after the
    // reset.
    QVERIFY(!nameLabel->styleSheet().isEmpty());
    QVERIFY(labelOf(&page, QStringLiteral("CREATE_SUBDIRS"))->isChanged());

    // Back by hand: no longer marked.
    subdirs->click();
    QVERIFY(!labelOf(&page, QStringLiteral("CREATE_SUBDIRS"))->isChanged());

    // Reset from the label's menu: one option, nothing else.
    const QList<QAction *> actions = nameLabel->actions();
    QCOMPARE(actions.size(), 1);
    QCOMPARE(actions.at(0)->text(), resetOptionText());
    // Triggering the action runs the same code as a choice from the menu. Store, field and label
    // must then agree, while the list edited above keeps its two lines.
    actions.at(0)->trigger();
    QCOMPARE(name->text(), QStringLiteral("My Project"));
    QVERIFY(store.isDefault(QStringLiteral("PROJECT_NAME")));
    QVERIFY(!nameLabel->isChanged());
    QVERIFY(nameLabel->styleSheet().isEmpty());
    QCOMPARE(store.items(QStringLiteral("ABBREVIATE_BRIEF")), QStringList({"one", "two words"}));
    // The list option is reset as well and must come back as several lines in the field, of which
    // the first two are checked.
    labelOf(&page, QStringLiteral("ABBREVIATE_BRIEF"))->actions().at(0)->trigger();
    QVERIFY(brief->toPlainText().startsWith(QStringLiteral("The $name class\nThe $name widget\n")));
}

void OptionStoreTest::savedDoxyfileReadsBackTheSame()
{
    // The case compares with what Doxygen itself reads, so it is skipped where the program is not
    // on the search path.
    if (QStandardPaths::findExecutable(QStringLiteral("doxygen")).isEmpty())
        QSKIP("doxygen missing");
    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("Doxyfile"));
    QCOMPARE(QProcess::execute(QStringLiteral("doxygen"), {QStringLiteral("-g"), original}), 0);
    // The lines are added behind Doxygen's own template, where a later assignment replaces the
    // earlier one. They hold what is easily lost in writing: escaped quotes, a hash inside quotes,
    // a folder with blanks, an emptied list and a backslash command in an alias.
    writeFile(original, readFile(original)
                            + "PROJECT_NAME = \"Round trip, with \\\"quotes\\\" # and a hash\"\n"
                              "PROJECT_NUMBER = 1.2\nTAB_SIZE = 8\nCREATE_SUBDIRS = YES\n"
                              "OUTPUT_LANGUAGE = German\nDOT_IMAGE_FORMAT = svg\n"
                              "INPUT = src \"folder with blanks\" include\n"
                              "FILE_PATTERNS = *.c *.h\nEXCLUDE_PATTERNS =\n"
                              "ALIASES = \"sideeffect=\\par Side Effects:\\n\"\n");
    readDoxyfile(original);
    // Changed on a page after reading.
    ExpertSettingsPage page(5, nullptr, QString());
    // This value exists just in the widget and the store, not in the file that was read, so it
    // shows that saving takes the current state.
    page.findChild<QLineEdit *>(QStringLiteral("PROJECT_BRIEF:5"))->setText(QStringLiteral("typed on the page"));

    const QString saved = dir.filePath(QStringLiteral("Saved"));
    saveDoxyfile(saved);
    const QString theirs = doxygenReads(original);
    const QString ours = doxygenReads(saved);
    // A run that failed would give empty text for both files, and two empty texts would compare as
    // equal. These two checks make sure there is real output first.
    QVERIFY2(theirs.contains(QStringLiteral("Round trip")), qPrintable(theirs));
    QVERIFY2(ours.contains(QStringLiteral("PROJECT_BRIEF          = \"typed on the page\"")), qPrintable(ours));
    // The same options with the same values, and the one typed on the page.
    QStringList wanted = theirs.split(QLatin1Char('\n'));
    // The original lacks the option typed on the page, so its line is added to the expected ones.
    // Its blanks must match Doxygen's own column layout.
    wanted << QStringLiteral("PROJECT_BRIEF          = \"typed on the page\"");
    QStringList got = ours.split(QLatin1Char('\n'));
    // The added line stands at the end of one list and somewhere inside the other, so both are
    // sorted. The comparison then still notices a missing, extra or altered line.
    wanted.sort();
    got.sort();
    QCOMPARE(got, wanted);

    // Read back by us, too: the same values.
    QHash<QString, QString> values;
    // Taken before the next read, which resets the store. Text and items are joined into one
    // string per option, so a change in either is noticed.
    for (const QString &name : doxygenOptions().names())
        values.insert(name, doxygenOptions().value(name) + QLatin1Char('|') + doxygenOptions().items(name).join('|'));
    readDoxyfile(saved);
    for (const QString &name : doxygenOptions().names())
        QCOMPARE(doxygenOptions().value(name) + QLatin1Char('|') + doxygenOptions().items(name).join('|'),
                 values.value(name));
}

void OptionStoreTest::failedSaveLeavesNoFile()
{
    QTemporaryDir dir;
    // The parent folder does not exist, so the file cannot be opened. Saving must report this as
    // an OSError and must not create the folder with a file in it.
    const QString path = dir.filePath(QStringLiteral("missing/Doxyfile"));
    QVERIFY_EXCEPTION_THROWN(saveDoxyfile(path), OSError);
    QVERIFY(!QFileInfo::exists(path));
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code has to be included below it.
KESTROM_QTEST_MAIN(OptionStoreTest)
#include "optionstore_test.moc"

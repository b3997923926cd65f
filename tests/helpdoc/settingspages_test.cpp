// The Doxygen settings pages: rows built from element tables, the help
// labels, registration for the Doxyfile reader, and Convert.
#include <helpdoc/interpreter_doxygen.h>
#include <helpdoc/settings/convert.h>
#include <helpdoc/settings/mycustomlabel.h>
#include <helpdoc/settings/optionstore.h>
#include <helpdoc/settings/settingspages.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/catalogue.h>
#include <startup/mocatalog.h>
#include <support/programcopy.h>
#include <widgets/customscrollview_help.h>
#include <widgets/systemopen.h>

#include <support/widgettestsupport.h>

#include <QApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QVBoxLayout>

// Builds settings pages from small element tables or from the program's own catalogue, then checks
// the widgets they hold and the values those widgets take. A row's place in its table picks its
// option: the row number is added to the page's help number, and the sum is the catalogue key of
// its name and help text. Widgets are found again by object name, the option followed by a colon
// and either the page number or the widget class. Values go in through findWidgetHelper, which
// works on two global lists, so tests that push values empty those lists before they build a page.
Q_DECLARE_METATYPE(ElementTable)

class SettingsPagesTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void elementRows_data();
    void elementRows();
    void pageHidReadsDecimalAsHex_data();
    void pageHidReadsDecimalAsHex();
    void catalogueTableIsReadNotRun_data();
    void catalogueTableIsReadNotRun();
    void builtInPagesMatchTheirGroups();
    void languageFlagsKeepThePathsCase();
    void labelHoverAndRelease();
    void checkBoxesTakeYesAndNo();
    void valuesReachEveryKindOfWidget_data();
    void valuesReachEveryKindOfWidget();
    void convertRefuses_data();
    void convertRefuses();
    void convertReadsTheProjectsDoxyfile();
    void rowsAreAsTallAsTheirContent_data();
    void rowsAreAsTallAsTheirContent();
    void widgetsStartWithTheInstalledDoxygensDefaults();
    void listItemsKeepTheirBoundaries();
};

// QtTest runs this before each test function and again before each data row, so every case starts
// from the same catalogue and globals. The keys are a letter and four hex digits: page 5 has help
// number 0x100, so its third row reads A0103 for the name (TAB_SIZE) and h0103 for the help text.
// Tests that need a certain option must put their row at that position.
void SettingsPagesTest::init()
{
    installTestCatalogue({
        {"A0101", "PROJECT_NAME"}, {"h0101", "Name of the project."},
        {"A0102", "CREATE_SUBDIRS"}, {"h0102", "Spreads files."},
        {"A0103", "TAB_SIZE"}, {"h0103", "Blanks per tab."},
        {"A0104", "MARKDOWN_ID_STYLE"}, {"h0104", "Anchor names."},
        {"A0105", "OUTPUT_LANGUAGE"}, {"h0105", "Language."},
        {"A0106", "INPUT"}, {"h0106", "Files read."},
        {"A0107", "OUTPUT_DIRECTORY"}, {"h0107", "Output folder."},
        {"A1401", "GENERATE_SQLITE3"}, {"A1402", "SQLITE3_OUTPUT"}, {"A1403", "SQLITE3_RECREATE_DB"},
        {"supported_langs", "[\"English\", \"Chinese-Traditional\"]"},
        {"Error", "Error"},
    });
    // The option table comes from the catalogue: a new one, a new table.
    doxygenOptions().clear();
    scriptAnswers({});
    // Mode 0 is the value that convertHelpProject reports as no project type, so a test that
    // converts has to set another one first.
    genv.HelpAuthoringConverterMode = 0;
    // A single blank stands for no project file. The convertRefuses case without project text
    // relies on finding it here.
    doxygen_project_file = QStringLiteral(" ");
}

namespace {
// Makes a row with only the three fields a test cares about; ranges, items and defaults keep what
// ElementRow starts with. In these tests type 2 is a line edit, 3 a spin box, 4 a combo box and 5
// a check box. The sub kind refines that: 2 with 3 adds three buttons and a list box, 4 with 4
// lists the catalogue's languages.
ElementRow row(int type, int sub, bool checked = false)
{
    ElementRow r;
    r.type = type;
    r.subKind = sub;
    r.checked = checked;
    return r;
}

// A page numbered 5 that starts without rows, so a test decides alone what it holds by calling
// addElements.
struct Probe : myCustomScrollArea
{
    Probe() : myCustomScrollArea(nullptr, 5) {}
};
} // namespace

// Each table has one row, which makes it row 1 and therefore PROJECT_NAME. Only line edits carry
// the page number in their object name; the other kinds carry their class name, so the two forms
// must be looked up differently.
void SettingsPagesTest::elementRows_data()
{
    QTest::addColumn<ElementTable>("table");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QString>("widgetClass");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("textBoxes");

    QTest::newRow("plain line edit: option and page, no buttons")
        << ElementTable{row(2, 0)} << "PROJECT_NAME:5" << "myLineEdit" << 0 << 0;
    QTest::newRow("picked path: one + button")
        << ElementTable{row(2, 1)} << "PROJECT_NAME:5" << "myLineEdit" << 1 << 0;
    QTest::newRow("list: +, -, R and a list box")
        << ElementTable{row(2, 3)} << "PROJECT_NAME:5" << "myLineEdit" << 3 << 1;
    QTest::newRow("check box named for the option")
        << ElementTable{row(5, 0, true)} << "PROJECT_NAME:QCheckBox" << "QCheckBox" << 0 << 0;
    QTest::newRow("combo box of its own items")
        << ElementTable{row(4, 2)} << "PROJECT_NAME:QComboBox" << "QComboBox" << 0 << 0;
    QTest::newRow("spin box named for the option")
        << ElementTable{row(3, 0)} << "PROJECT_NAME:QSpinBox" << "QSpinBox" << 0 << 0;
}

void SettingsPagesTest::elementRows()
{
    QFETCH(ElementTable, table);
    QFETCH(QString, objectName);
    QFETCH(QString, widgetClass);
    QFETCH(int, buttons);
    QFETCH(int, textBoxes);
    DoxyGenElementLayoutList.clear();
    DoxyGenCheckBoxList.clear();
    Probe page;
    // The base 0x100 plus row number 1 gives 0x101, the help ID checked below and the source of
    // the keys A0101 and h0101.
    page.addElements(5, table, 0x100);

    QWidget *w = page.content_widget->findChild<QWidget *>(objectName);
    QVERIFY2(w, qPrintable(objectName));
    QVERIFY(w->inherits(qPrintable(widgetClass)));
    QCOMPARE(page.content_widget->findChildren<QPushButton *>().size(), buttons);
    QCOMPARE(page.content_widget->findChildren<QTextEdit *>().size(), textBoxes);
    const auto *label = page.content_widget->findChild<myCustomLabel *>();
    QCOMPARE(label->helpID, 0x101);
    QCOMPARE(label->text(), QStringLiteral("PROJECT_NAME"));
    QCOMPARE(label->helpText, QStringLiteral("Name of the project."));
    // The anchor is the option name in lower case behind cfg_. Only the end is compared, because
    // the start depends on where the manual lies.
    QVERIFY(label->helpAnchor.endsWith(QStringLiteral("/manual/config.html#cfg_project_name")));
    // Values reach every kind of value widget through the two lists.
    const bool registered = DoxyGenElementLayoutList.contains(w) || DoxyGenCheckBoxList.contains(qobject_cast<QCheckBox *>(w));
    // qobject_cast gives null for anything but a check box, so the other kinds are expected in the
    // first list and check boxes may be in either.
    QVERIFY(registered);
}

// The page number less 4 is written in decimal and those digits are read as hex, followed by two
// zeros. Page 13 gives 9 and so 0x900; page 14 gives 10 and so 0x1000; page 22 gives 18 and so
// 0x1800. The values from 0xA00 to 0xFFF are therefore skipped.
void SettingsPagesTest::pageHidReadsDecimalAsHex_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("hid");
    QTest::addColumn<QString>("thirdHelpKey");
    QTest::newRow("first expert page") << 5 << 0x100 << "h0103";
    QTest::newRow("page 13 is 0x900") << 13 << 0x900 << "h0903";
    QTest::newRow("page 14 jumps to 0x1000, not 0xA00") << 14 << 0x1000 << "h1003";
    QTest::newRow("last page") << 22 << 0x1800 << "h1803";
}

void SettingsPagesTest::pageHidReadsDecimalAsHex()
{
    QFETCH(int, page);
    QFETCH(int, hid);
    QFETCH(QString, thirdHelpKey);
    QCOMPARE(pageHid(page), hid);
    // The key pads the number to four hex digits: 0x100 + 3 becomes h0103, and 0x1000 + 3 becomes
    // h1003.
    QCOMPARE(helpKey(QStringLiteral("h"), pageHid(page) + 3), thirdHelpKey);
}

void SettingsPagesTest::catalogueTableIsReadNotRun_data()
{
    QTest::addColumn<QString>("literal");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("rows");
    // The fields are row number, type and sub kind, then whatever the type needs: a state for the
    // check box, items and a default for the combo box, a range and a default for the spin box.
    // The last row shows that a combo box may stop after the sub kind.
    QTest::newRow("rows of every kind") << R"([[1,5,0,true],[2,4,2,["A","B"],"B"],[3,3,0,[1,20],7],[4,2,3]])" << true << 4;
    QTest::newRow("code is not a table") << R"(__import__('os').system('true'))" << false << 0;
    // One bad row rejects the whole table, although the row before it is well formed.
    QTest::newRow("a row that is no list") << R"([[1,5,0,true], 7])" << false << 0;
    QTest::newRow("check box state that is no boolean") << R"([[1,5,0,"yes"]])" << false << 0;
}

void SettingsPagesTest::catalogueTableIsReadNotRun()
{
    QFETCH(QString, literal);
    QFETCH(bool, valid);
    QFETCH(int, rows);
    try {
        const ElementTable table = parseElementTable(literal);
        // Reached only when nothing was thrown. For an invalid literal this fails and leaves the
        // function, so the table.at calls below run only on the four-row table.
        QVERIFY(valid);
        QCOMPARE(table.size(), rows);
        QCOMPARE(table.at(1).items, QStringList({"A", "B"}));
        QCOMPARE(table.at(1).defaultValue, QStringLiteral("B"));
        QCOMPARE(table.at(2).minimum, 1);
        QCOMPARE(table.at(2).maximum, 20);
    } catch (const ValueError &) {
        QVERIFY(!valid);
    }
}

void SettingsPagesTest::builtInPagesMatchTheirGroups()
{
    // Page 18 as built in: check box, path with "+", check box (checked).
    DoxyGenElementLayoutList.clear();
    DoxyGenCheckBoxList.clear();
    // Page 18 has help number 0x1400, because 18 - 4 is 14, so its three rows take their names
    // from A1401 to A1403 in the test catalogue.
    ExpertSettingsPage page(18, nullptr, QString());
    auto *make = page.findChild<QCheckBox *>(QStringLiteral("GENERATE_SQLITE3:QCheckBox"));
    auto *recreate = page.findChild<QCheckBox *>(QStringLiteral("SQLITE3_RECREATE_DB:QCheckBox"));
    QVERIFY(make && recreate);
    QVERIFY(!make->isChecked());
    QVERIFY(recreate->isChecked());
    QVERIFY(page.findChild<QLineEdit *>(QStringLiteral("SQLITE3_OUTPUT:18")));
    QCOMPARE(page.findChildren<QPushButton *>().size(), 1);
}

void SettingsPagesTest::languageFlagsKeepThePathsCase()
{
    genv.v__app__img__int__ = QStringLiteral("/Opt/Kestrom/IMG");
    // Only the language part is put in lower case. Lowering the whole path would turn /Opt into
    // /opt, which is another folder on a case-sensitive file system.
    QCOMPARE(myCustomScrollArea::flagPath(QStringLiteral("Chinese-Traditional")),
             QStringLiteral("/Opt/Kestrom/IMG/flag_chinese-traditional.png"));
    // From here the image folder is the one in the source tree, where the combo box can find real
    // flag pictures.
    genv.v__app__img__int__ = QStringLiteral(KESTROM_SOURCE_DIR "/data/img");
    Probe page;
    ElementRow languages = row(4, 4);
    // OUTPUT_LANGUAGE is A0105, so the language row has to be the fifth; the four line edits only
    // fill the places before it. The two items come from supported_langs in the test catalogue.
    page.addElements(5, {row(2, 0), row(2, 0), row(2, 0), row(2, 0), languages}, 0x100);
    auto *box = page.findChild<QComboBox *>(QStringLiteral("OUTPUT_LANGUAGE:QComboBox"));
    QVERIFY(box);
    QCOMPARE(box->count(), 2);
    QCOMPARE(box->itemText(1), QStringLiteral("Chinese-Traditional"));
    QVERIFY(!box->itemIcon(1).isNull());
}

void SettingsPagesTest::labelHoverAndRelease()
{
    customScrollView_help panel;
    genv.sv_help = &panel;
    QStringList opened;
    // The opener is replaced by one that notes the address and reports success, so no browser
    // starts and the test can see what was asked for.
    setSystemOpener([&opened](const QString &url) { opened << url; return true; });
    myCustomLabel first(QStringLiteral("PROJECT_NAME"), 0x101, QStringLiteral("Name of the project."));
    myCustomLabel second(QStringLiteral("TAB_SIZE"), 0x103, QStringLiteral("Blanks per tab."));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(&first, &enter);
    QCOMPARE(panel.toPlainText(), QStringLiteral("Name of the project."));
    QApplication::sendEvent(&second, &enter);
    // Leaving a label does not clear the panel: the text of the last label entered stays readable.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&second, &leave);
    QCOMPARE(panel.toPlainText(), QStringLiteral("Blanks per tab."));
    // Pressing changes only the cursor. The help opens on release, and the comparison below also
    // proves that it opened once and not on both events.
    QTest::mousePress(&second, Qt::LeftButton);
    QCOMPARE(second.cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseRelease(&second, Qt::LeftButton);
    QCOMPARE(second.cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(opened, QStringList{second.helpAnchor});
    QVERIFY(second.helpAnchor.endsWith(QStringLiteral("#cfg_tab_size")));
    // The opener holds a reference to opened, and genv.sv_help points at panel. Both are locals of
    // this function, so the globals must let go of them before it returns.
    setSystemOpener({});
    genv.sv_help = nullptr;
}

void SettingsPagesTest::checkBoxesTakeYesAndNo()
{
    DoxyGenElementLayoutList.clear();
    DoxyGenCheckBoxList.clear();
    Probe page;
    page.addElements(5, {row(2, 0), row(5, 0, false)}, 0x100);
    auto *box = page.findChild<QCheckBox *>(QStringLiteral("CREATE_SUBDIRS:QCheckBox"));
    // The helper gets the bare option name, without the colon and suffix of the object name, and
    // finds the box through the lists filled by addElements. Yes and NO show that letter case is
    // ignored.
    findWidgetHelper(nullptr, QStringLiteral("CREATE_SUBDIRS"), QStringLiteral("Yes"), false, {}, {});
    QVERIFY(box->isChecked());
    findWidgetHelper(nullptr, QStringLiteral("CREATE_SUBDIRS"), QStringLiteral("NO"), false, {}, {});
    QVERIFY(!box->isChecked());
    findWidgetHelper(nullptr, QStringLiteral("PROJECT_NAME"), QStringLiteral("Demo"), false, {}, {});
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("PROJECT_NAME:5"))->text(), QStringLiteral("Demo"));
}

namespace {
// What a value widget shows, as one text.
QString stateOf(QWidget *w)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        return edit->text();
    if (auto *box = qobject_cast<QCheckBox *>(w))
        return box->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *spin = qobject_cast<QSpinBox *>(w))
        return QString::number(spin->value());
    // No data row expects a question mark, so a widget of an unforeseen kind fails the comparison
    // instead of passing unnoticed.
    return QStringLiteral("?");
}
} // namespace

// The columns are the widget's object name, the value pushed, what the widget shows afterwards and
// the start of the message on stderr; an empty report means that no message may appear. A refused
// value leaves the start state, which is unchecked, 4, DOXYGEN or English.
void SettingsPagesTest::valuesReachEveryKindOfWidget_data()
{
    QTest::addColumn<QString>("widget");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("report");
    QTest::newRow("line edit takes any text") << "PROJECT_NAME:5" << "My Demo" << "My Demo" << "";
    QTest::newRow("check box: yes in any case") << "CREATE_SUBDIRS:QCheckBox" << "yEs" << "checked" << "";
    QTest::newRow("check box: anything else is reported, the box kept")
        << "CREATE_SUBDIRS:QCheckBox" << "maybe" << "unchecked" << "for checkbox";
    QTest::newRow("spin box: a number in its range") << "TAB_SIZE:QSpinBox" << "8" << "8" << "";
    QTest::newRow("spin box: the range's upper end") << "TAB_SIZE:QSpinBox" << "16" << "16" << "";
    // QSpinBox::setValue alone would turn 99 into 16, the upper end. Expecting 4 proves that the
    // range is checked before the widget is touched.
    QTest::newRow("spin box: above the range is reported, not clamped")
        << "TAB_SIZE:QSpinBox" << "99" << "4" << "for spinbox";
    QTest::newRow("spin box: below the range") << "TAB_SIZE:QSpinBox" << "0" << "4" << "for spinbox";
    QTest::newRow("spin box: not a number") << "TAB_SIZE:QSpinBox" << "eight" << "4" << "for spinbox";
    QTest::newRow("combo box: one of its items") << "MARKDOWN_ID_STYLE:QComboBox" << "GITHUB" << "GITHUB" << "";
    QTest::newRow("combo box: letter case does not matter")
        << "MARKDOWN_ID_STYLE:QComboBox" << "github" << "GITHUB" << "";
    QTest::newRow("combo box: an unknown value is reported, the item kept")
        << "MARKDOWN_ID_STYLE:QComboBox" << "GITLAB" << "DOXYGEN" << "for combobox";
    QTest::newRow("combo box: an empty value is the default")
        << "MARKDOWN_ID_STYLE:QComboBox" << "" << "DOXYGEN" << "";
    QTest::newRow("spin box: an empty value is the default") << "TAB_SIZE:QSpinBox" << "" << "4" << "";
    QTest::newRow("language combo: the language")
        << "OUTPUT_LANGUAGE:QComboBox" << "Chinese-Traditional" << "Chinese-Traditional" << "";
    QTest::newRow("language combo: an unknown language")
        << "OUTPUT_LANGUAGE:QComboBox" << "Klingon" << "English" << "for combobox";
}

void SettingsPagesTest::valuesReachEveryKindOfWidget()
{
    QFETCH(QString, widget);
    QFETCH(QString, value);
    QFETCH(QString, shown);
    QFETCH(QString, report);
    DoxyGenElementLayoutList.clear();
    DoxyGenCheckBoxList.clear();
    // The range 1 to 16 gives the data rows their limits: 16 is still taken, while 0 and 99 fall
    // outside.
    ElementRow spin = row(3, 0);
    spin.minimum = 1;
    spin.maximum = 16;
    spin.defaultValue = QStringLiteral("4");
    ElementRow items = row(4, 2);
    items.items = QStringList{QStringLiteral("DOXYGEN"), QStringLiteral("GITHUB")};
    items.defaultValue = QStringLiteral("DOXYGEN");
    Probe page;
    // The order has to follow the catalogue: line edit, check box, spin box, item list and
    // languages become A0101 to A0105. Swapping two rows would give their widgets each other's
    // option names.
    page.addElements(5, {row(2, 0), row(5, 0, false), spin, items, row(4, 4)}, 0x100);
    QWidget *w = page.content_widget->findChild<QWidget *>(widget);
    QVERIFY2(w, qPrintable(widget));

    StreamCapture err(StreamCapture::Stderr);
    // The option name is the part before the colon: TAB_SIZE:QSpinBox gives TAB_SIZE.
    const QString key = widget.section(QLatin1Char(':'), 0, 0);
    // Away from its start first, so a value that leaves it alone shows.
    if (value.isEmpty())
        findWidgetHelper(nullptr, key, key == QLatin1String("TAB_SIZE") ? QStringLiteral("9") : QStringLiteral("GITHUB"),
                         false, {}, {});
    findWidgetHelper(nullptr, key, value, false, {}, {});
    QCOMPARE(stateOf(w), shown);
    // The message names the widget kind, the option and the value. For 99 in the spin box it
    // reads: unexpected token: 'for spinbox: TAB_SIZE = 99'.
    if (report.isEmpty())
        QVERIFY2(!err.text().contains(QStringLiteral("unexpected token")), qPrintable(err.text()));
    else
        QVERIFY2(err.text().contains(QStringLiteral("unexpected token: '") + report + QStringLiteral(": ") + key
                                     + QStringLiteral(" = ") + value + QLatin1Char('\'')),
                 qPrintable(err.text()));
}

void SettingsPagesTest::convertRefuses_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("projectText");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");
    // Both the mode and the project file are missing here, and the mode is the one reported, so it
    // is checked first.
    QTest::newRow("no project type, even without a project file")
        << 0 << QString() << int(ConvertOutcome::NoProjectType) << "no project type given.";
    QTest::newRow("no project file")
        << 1 << QString() << int(ConvertOutcome::NoProjectFile) << "no project file given.";
    QTest::newRow("the named Doxyfile is missing")
        << 2 << "[doxygen]\nconfig = missing/Doxyfile\n" << int(ConvertOutcome::NoDoxyfile)
        << "Error: Doxyfile configuration does not exists.";
    QTest::newRow("no doxygen section: nothing happens")
        << 1 << "[other]\nconfig = Doxyfile\n" << int(ConvertOutcome::NoDoxygenSection) << QString();
}

void SettingsPagesTest::convertRefuses()
{
    QFETCH(int, mode);
    QFETCH(QString, projectText);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QTemporaryDir dir;
    genv.HelpAuthoringConverterMode = mode;
    // The test is for null, not for empty: a null text means that no project file is written and
    // the blank name set by init stays in place.
    if (!projectText.isNull()) {
        doxygen_project_file = dir.filePath(QStringLiteral("help.pro"));
        // The file object goes out of scope at the end of this block, which closes it and writes
        // its buffer to disk before convertHelpProject reads it.
        QFile f(doxygen_project_file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(projectText.toUtf8());
    }
    StreamCapture err(StreamCapture::Stderr);
    QCOMPARE(int(convertHelpProject(nullptr)), outcome);
    // A project without a doxygen section must end quietly, so the outcome alone is not enough and
    // stderr may hold no error either.
    if (message.isEmpty())
        QVERIFY(!err.text().contains(QStringLiteral("Error")));
    else
        QVERIFY2(err.text().contains(message), qPrintable(err.text()));
}

void SettingsPagesTest::convertReadsTheProjectsDoxyfile()
{
    // A relative config is found beside the project file, wherever we run from.
    QTemporaryDir dir;
    // Only the folder is made, not the Doxyfile in it: configuredDoxyfile works out the path and
    // does not need the file to exist.
    QDir(dir.path()).mkpath(QStringLiteral("conf"));
    QFile pro(dir.filePath(QStringLiteral("help.pro")));
    QVERIFY(pro.open(QIODevice::WriteOnly));
    pro.write("[doxygen]\nconfig = conf/Doxyfile\n");
    // Without closing, the few bytes could still sit in the buffer when configuredDoxyfile opens
    // the file by name.
    pro.close();
    QCOMPARE(configuredDoxyfile(pro.fileName()), dir.filePath(QStringLiteral("conf/Doxyfile")));
}

namespace {
// Replaces the small catalogue from init with the compressed one in the build folder, which must
// have been built already. Call it before making a page, while the option table is still empty
// from init.
void installProgramCatalogue()
{
    const QByteArray gz = readFile(QStringLiteral(KESTROM_BUILD_DIR "/_internal/locales/en_us/LC_MESSAGES/kestrom.mo.gz"));
    QVERIFY(!gz.isEmpty());
    installCatalog(MoCatalog::parse(gunzip(gz)));
}

// Every option of `doxygen -g -` with its items (quotes removed).
QMap<QString, QStringList> installedDefaults()
{
    QProcess p;
    p.start(QStringLiteral("doxygen"), {QStringLiteral("-g"), QStringLiteral("-")});
    p.waitForFinished(30000);
    // The first group takes the inside of a quoted item, with backslash escapes passed over as
    // pairs; the second takes a bare word up to the next blank.
    static const QRegularExpression item(QStringLiteral("\"((?:[^\"\\\\]|\\\\.)*)\"|(\\S+)"));
    QMap<QString, QStringList> out;
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.startsWith(QLatin1Char('#')) || !line.contains(QLatin1Char('=')))
            continue;
        // Takes everything after the first equals sign, so a value that has such signs itself
        // stays whole.
        QString value = line.section(QLatin1Char('='), 1);
        // A backslash at the end continues the value on the next line. It is cut off and the next
        // line is joined with a blank; raising i here also keeps the outer loop from reading that
        // line as an option.
        while (value.trimmed().endsWith(QLatin1Char('\\')) && i + 1 < lines.size())
            value = value.trimmed().chopped(1) + QLatin1Char(' ') + lines.at(++i);
        QStringList items;
        for (auto it = item.globalMatch(value); it.hasNext();) {
            const QRegularExpressionMatch m = it.next();
            // A null first group means that the bare form matched. A quoted empty item gives an
            // empty but not null text, so it is kept as an item.
            items << (m.captured(1).isNull() ? m.captured(2) : m.captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\"")));
        }
        out.insert(line.section(QLatin1Char('='), 0, 0).trimmed(), items);
    }
    return out;
}
} // namespace

void SettingsPagesTest::rowsAreAsTallAsTheirContent_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("Project") << 5;
    QTest::newRow("Build") << 6;
    QTest::newRow("Input") << 8;
    QTest::newRow("HTML") << 11;
    QTest::newRow("Dot") << 22;
}

// With the program's own tables, every row gets at least the height it
// asks for and starts below the one before it.
void SettingsPagesTest::rowsAreAsTallAsTheirContent()
{
    QFETCH(int, page);
    installProgramCatalogue();
    ExpertSettingsPage area(page, nullptr, QString());
    area.resize(900, 700);
    area.show();
    // Row geometry is settled only once the window is shown and its layout events have run;
    // measured earlier, the heights would mean nothing.
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QApplication::processEvents();
    int rows = 0;
    int previousBottom = -1;
    for (int i = 0; i < area.layout->count(); ++i) {
        // Spacers and plain widgets give null here and are not counted as rows.
        QLayout *block = area.layout->itemAt(i)->layout();
        if (!block)
            continue;
        ++rows;
        const QRect r = block->geometry();
        QVERIFY2(r.height() >= block->sizeHint().height(),
                 qPrintable(QStringLiteral("row %1: %2 px of %3").arg(rows).arg(r.height()).arg(block->sizeHint().height())));
        // QRect::bottom is top + height - 1, so rows that touch still pass: one at 0 with height
        // 20 ends at 19 and the next may start at 20. The start value -1 lets the first row begin
        // at 0.
        QVERIFY2(r.top() > previousBottom, qPrintable(QStringLiteral("row %1 starts at %2, the one before ends at %3")
                                                          .arg(rows).arg(r.top()).arg(previousBottom)));
        previousBottom = r.bottom();
    }
    // Without a minimum, a page with no rows at all would pass the loop above.
    QVERIFY(rows > 10);
}


void SettingsPagesTest::widgetsStartWithTheInstalledDoxygensDefaults()
{
    if (QStandardPaths::findExecutable(QStringLiteral("doxygen")).isEmpty())
        QSKIP("doxygen missing");
    installProgramCatalogue();
    const QMap<QString, QStringList> defaults = installedDefaults();
    // Makes sure that Doxygen's output was read at all; an empty map would leave nothing to
    // compare.
    QVERIFY(defaults.contains(QStringLiteral("ABBREVIATE_BRIEF")));
    int compared = 0;
    QStringList differ;
    for (int number = 5; number <= 22; ++number) {
        ExpertSettingsPage page(number, nullptr, QString());
        for (QWidget *w : page.content_widget->findChildren<QWidget *>()) {
            // Unnamed children drop out here, and so do the inner parts of Qt's own widgets, such
            // as the line edit inside a spin box, because their names are no options.
            const QString option = w->objectName().section(QLatin1Char(':'), 0, 0);
            if (option.isEmpty() || !defaults.contains(option))
                continue;
            const QStringList items = defaults.value(option);
            QString shown;
            // An option with several items is compared as one line joined by blanks, except in a
            // list box, which shows one item per line.
            QString wanted = items.join(QLatin1Char(' '));
            if (auto *edit = qobject_cast<QLineEdit *>(w)) {
                if (page.findChild<QTextEdit *>(option + QStringLiteral(":QTextEdit")))
                    continue;  // a list option: its list box holds the default
                shown = edit->text();
            } else if (auto *list = qobject_cast<QTextEdit *>(w)) {
                shown = list->toPlainText();
                wanted = items.join(QLatin1Char('\n'));
            } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
                shown = box->isChecked() ? QStringLiteral("YES") : QStringLiteral("NO");
            } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
                shown = QString::number(spin->value());
            } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
                shown = combo->currentText();
            } else {
                continue;
            }
            // The differences are collected rather than checked one by one, so a single run names
            // each option that is off. The count proves that the name lookup still finds the
            // widgets.
            ++compared;
            if (shown != wanted)
                differ << option + QStringLiteral(": shows '") + shown + QStringLiteral("', Doxygen's default '") + wanted
                        + QLatin1Char('\'');
        }
    }
    QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QLatin1Char('\n'))));
    QVERIFY2(compared > 200, qPrintable(QString::number(compared)));
}

void SettingsPagesTest::listItemsKeepTheirBoundaries()
{
    installProgramCatalogue();
    DoxyGenElementLayoutList.clear();
    ExpertSettingsPage page(5, nullptr, QString());
    auto *list = page.findChild<QTextEdit *>(QStringLiteral("ABBREVIATE_BRIEF:QTextEdit"));
    QVERIFY(list);
    QTemporaryDir dir;
    // The value has three items over two lines, two of them with blanks inside quotes. Splitting
    // at each blank would give six lines in the list box instead of three.
    writeFile(dir.path() + "/Doxyfile", "ABBREVIATE_BRIEF = \"The $name class\" \\\n   \"is a\" the\n");
    interpreter_DoxyGen reader(dir.path() + "/Doxyfile");
    // The exception may end the parse and is dropped on purpose: what counts is the text that has
    // reached the list box by then.
    try {
        reader.parse();
    } catch (const ENoParserError &) {
    }
    QCOMPARE(list->toPlainText(), QStringLiteral("The $name class\nis a\nthe"));
}

// The include after this line brings in the moc output, which is needed because the Q_OBJECT class
// is defined in this source file and not in a header.
KESTROM_QTEST_MAIN(SettingsPagesTest)
#include "settingspages_test.moc"

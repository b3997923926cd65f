// The Locales page as a user drives it, headless with scripted answers: the
// catalogue editor, the project tab and the project file dialog.
#include <support/fullfolder.h>
#include <support/widgettestsupport.h>

#include <locales/catalogueeditor.h>
#include <locales/translationbox.h>
#include <locales/localesprojecttab.h>
#include <locales/openprofiledialog.h>
#include <locales/profilelister.h>
#include <startup/genv.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QTreeView>
#include <QTreeWidget>

#include <optional>

namespace {
// A file that cannot be opened gives the marker text and not an empty array, so a missing file
// never compares equal to an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// QVERIFY in a helper marks the running test as failed but returns from the helper only, so the
// caller goes on to its next line. The file is closed, and so flushed, when f goes out of scope;
// callers can read it back at once.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A catalogue compiled by msgfmt: a plain entry, one identifier in two
// contexts, and a plural entry.
QString makeCatalogue(const QString &dir, const QString &name)
{
    const QString po = dir + "/" + name + ".po";
    // The literal is broken after \x96 because a hex escape takes in every hex digit that follows,
    // and the f's of "ffnen" are hex digits.
    writeBytes(po, "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n"
                   "Plural-Forms: nplurals=2; plural=(n != 1);\\n\"\n\n"
                   "msgctxt \"menu\"\nmsgid \"File\"\nmsgstr \"Datei\"\n\n"
                   "msgctxt \"disk\"\nmsgid \"File\"\nmsgstr \"Akte\"\n\n"
                   "msgid \"Open\"\nmsgstr \"\xc3\x96""ffnen\"\n\n"
                   "msgid \"one file\"\nmsgid_plural \"%d files\"\nmsgstr[0] \"eine Datei\"\nmsgstr[1] \"%d Dateien\"\n\n");
    const QString mo = dir + "/" + name + ".mo";
    // A failure here only warns. The path is returned all the same, so the test fails later, when
    // the editor cannot load the file.
    if (QProcess::execute("msgfmt", {"-o", mo, po}) != 0)
        qWarning("msgfmt failed");
    return mo;
}

// As a user types: the box's own document changes, not its whole content.
void typeInto(QPlainTextEdit *box, const QString &text)
{
    box->selectAll();
    // Inserting over the selection replaces the old text as one edit. setPlainText would also
    // throw away the undo history, which typing does not do.
    box->insertPlainText(text);
}

// The names of the rows under `parent`, in row order.
QStringList rowNames(const QAbstractItemModel *model, const QModelIndex &parent)
{
    QStringList names;
    for (int row = 0; row < model->rowCount(parent); ++row)
        names << model->index(row, 0, parent).data().toString();
    return names;
}

// Sorted by character code, so a comparison does not depend on the order the view shows. Capitals
// come before small letters: "C.Pro", "a.pro", "sub".
QStringList childNames(const QAbstractItemModel *model, const QModelIndex &parent)
{
    QStringList names = rowNames(model, parent);
    names.sort();
    return names;
}

// `count` files named f0 ... in a scattered order, every third a .pro;
// returns the .pro names, sorted.
QStringList makeFolder(const QString &dir, int count)
{
    QDir().mkpath(dir);
    QStringList pro;
    for (int i = 0; i < count; ++i) {
        // 7919 is prime, so as long as count is not a multiple of it, i * 7919 % count takes each
        // value below count exactly once and no name repeats. With 3000 files the first three are
        // f0.pro, f1919.txt and f838.txt, and 1000 of them end in .pro.
        const int n = (i * 7919) % count;
        const QString name = QStringLiteral("f%1.%2").arg(n).arg(n % 3 == 0 ? "pro" : "txt");
        QFile f(dir + "/" + name);
        if (!f.open(QIODevice::WriteOnly))
            qWarning("cannot write %s", qPrintable(name));
        if (n % 3 == 0)
            pro << name;
    }
    pro.sort();
    return pro;
}

// A lister that reads 64 entries per slice, and what it reports.
struct ListerProbe
{
    ListerProbe() { lister.setSliceMs(0); }
    // Declared before the spies because their initialisers take its address; members are built in
    // this order and destroyed in reverse.
    ProFileLister lister;
    QSignalSpy found{&lister, &ProFileLister::found};
    QSignalSpy finished{&lister, &ProFileLister::finished};
};

QStringList itemTexts(QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}
} // namespace

class LocalesWidgetsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around every test function, and around every row of those with
    // a _data function, so files written for one row are gone before the next.
    void init();
    void cleanup();

    void editorSaveBeforeLoadDoesNothing();
    void editorListsIdentifiersInFileOrder();
    void editorKeepsEditsOfEachEntry_data();
    void editorKeepsEditsOfEachEntry();
    void editorFailedLoadKeepsTheCatalogue();
    void editorAsksBeforeDroppingEdits_data();
    void editorAsksBeforeDroppingEdits();
    void editorFailedSaveSaysSo();

    void projectTabReturnMovesOn();
    void projectTabLanguagePairs_data();
    void projectTabLanguagePairs();
    void projectTabPackedLine_data();
    void projectTabPackedLine();
    void projectTabTreeListsAFolderWhenExpanded();
    void projectTabTreeFollowsChanges();

    void dialogShowsThirteenRows();
    void dialogCutsLongValues();
    void dialogEditsTheShownFile_data();
    void dialogEditsTheShownFile();
    void dialogFailedSaveSaysWhy_data();
    void dialogFailedSaveSaysWhy();
    void dialogFileRowCannotBeChanged();
    void dialogFavorites();
    void dialogAddWithoutSelectionDisablesFavorites();
    void dialogListsProjectFilesInNameOrder();
    void dialogDirectoryTreeShowsFoldersOnly();
    void listerReportsEveryProjectFileInSlices();
    void listerStoppedReportsNothingMore();

private:
    // Created in init and deleted in cleanup. QTemporaryDir removes the folder and its contents
    // when it is deleted.
    QTemporaryDir *m_dir = nullptr;
    QString m_savedCwd;
};

// The temporary folder becomes the current one because the dialog is given no path for
// favorites.ini: the tests write that file into m_dir and expect the dialog to find it there.
void LocalesWidgetsTest::init()
{
    m_dir = new QTemporaryDir;
    m_savedCwd = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    scriptAnswers({});
}

void LocalesWidgetsTest::cleanup()
{
    // Moved out before the folder is deleted: the process would otherwise be left in a folder that
    // no longer exists, and some systems refuse to remove a current folder.
    QDir::setCurrent(m_savedCwd);
    delete m_dir;
    scriptAnswers({});
}

// No catalogue has been opened, so there is no path to write to. Save has to leave the opening
// prompt as it was instead of reporting success.
void LocalesWidgetsTest::editorSaveBeforeLoadDoesNothing()
{
    CatalogueEditor editor;
    editor.save_button->click();
    QCOMPARE(editor.status_label->text(), QStringLiteral("Load a .mo file to begin editing."));
    QCOMPARE(editor.list_widget->count(), 0);
}

void LocalesWidgetsTest::editorListsIdentifiersInFileOrder()
{
    const QString mo = makeCatalogue(m_dir->path(), "de");
    CatalogueEditor editor;
    scriptAnswers({mo});
    editor.load_button->click();
    // The order is msgfmt's, which sorts by the key with its context in front: "Open" comes first
    // because a capital O sorts below the d of "disk". The header entry has no row.
    QCOMPARE(itemTexts(editor.list_widget), (QStringList{"Open", "[disk] File", "[menu] File", "one file"}));
    QCOMPARE(editor.status_label->text(), QStringLiteral("Loaded: ") + mo);
    editor.list_widget->setCurrentRow(1);
    QCOMPARE(editor.text_edit->toPlainText(), QStringLiteral("Akte"));
    QVERIFY(!editor.form_tabs->isVisible());
    editor.list_widget->setCurrentRow(2);
    QCOMPARE(editor.text_edit->toPlainText(), QStringLiteral("Datei"));
    // an untouched catalogue is saved back byte for byte
    const QByteArray before = fileBytes(mo);
    editor.save_button->click();
    QCOMPARE(editor.status_label->text(), QStringLiteral("Changes saved."));
    QCOMPARE(fileBytes(mo), before);
}

void LocalesWidgetsTest::editorKeepsEditsOfEachEntry_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("form");
    // One string for each row of the list; the forms of a plural entry are joined with '|'. Rows
    // follow the sorted list: 0 is Open, 1 the File of disk, 2 the File of menu, 3 the plural
    // entry.
    QTest::addColumn<QStringList>("expected"); // forms of every listed entry after the save

    QTest::newRow("plain") << 0 << 0 << QStringList{"neu", "Akte", "Datei", "eine Datei|%d Dateien"};
    QTest::newRow("second of two contexts") << 2 << 0 << QStringList{"Öffnen", "Akte", "neu", "eine Datei|%d Dateien"};
    QTest::newRow("first of two contexts") << 1 << 0 << QStringList{"Öffnen", "neu", "Datei", "eine Datei|%d Dateien"};
    QTest::newRow("plural form") << 3 << 1 << QStringList{"Öffnen", "Akte", "Datei", "eine Datei|neu"};
}

void LocalesWidgetsTest::editorKeepsEditsOfEachEntry()
{
    QFETCH(int, row);
    QFETCH(int, form);
    QFETCH(QStringList, expected);
    const QString mo = makeCatalogue(m_dir->path(), "de");
    CatalogueEditor editor;
    QVERIFY(editor.openFile(mo));
    editor.list_widget->setCurrentRow(row);
    // Only the plural case passes a form above 0. Its tab has to be current before the typing
    // starts, since the one text box serves whichever form is selected.
    if (form > 0) {
        QCOMPARE(editor.form_tabs->count(), 2);
        editor.form_tabs->setCurrentIndex(form);
    }
    typeInto(editor.text_edit, "neu");
    // moving on keeps what was typed; Save then writes it
    editor.list_widget->setCurrentRow(row == 0 ? 1 : 0);
    editor.save_button->click();
    QCOMPARE(editor.status_label->text(), QStringLiteral("Changes saved."));

    // A second editor reads the file again, so the check sees what reached the disk and not what
    // the first editor still holds in memory.
    CatalogueEditor reread;
    QVERIFY(reread.openFile(mo));
    QStringList forms;
    for (int i = 0; i < reread.list_widget->count(); ++i) {
        // A row number is not an entry number, because the header is an entry without a row.
        // listed() gives the entry behind each row.
        const int entry = reread.document().listed().at(i);
        forms << reread.document().forms(entry).join('|');
    }
    QCOMPARE(forms, expected);
}

void LocalesWidgetsTest::editorFailedLoadKeepsTheCatalogue()
{
    const QString mo = makeCatalogue(m_dir->path(), "de");
    const QString bad = m_dir->filePath("bad.mo");
    // Forty bytes are more than the 28 of a .mo header, so the file is refused for what it holds
    // and not for being too short.
    writeBytes(bad, QByteArray(40, 'x'));
    CatalogueEditor editor;
    QVERIFY(editor.openFile(mo));
    // The headless message boxes are read from stderr, so the capture has to be in place before
    // the call that raises one.
    StreamCapture err(StreamCapture::Stderr);
    QVERIFY(!editor.openFile(bad));
    QVERIFY(err.text().contains("[Error]\nThe file could not be loaded as a .mo catalogue:\nnot a .mo catalogue"));
    // The refused file must change nothing: the four rows, the path and the status line still
    // belong to the first catalogue. Otherwise a later Save could write one catalogue over
    // another's file.
    QCOMPARE(editor.list_widget->count(), 4);
    QCOMPARE(editor.current_file(), mo);
    QCOMPARE(editor.status_label->text(), QStringLiteral("Loaded: ") + mo);
}

void LocalesWidgetsTest::editorAsksBeforeDroppingEdits_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("switched");
    QTest::newRow("No keeps the edits") << "No" << false;
    QTest::newRow("Yes drops them") << "Yes" << true;
}

void LocalesWidgetsTest::editorAsksBeforeDroppingEdits()
{
    QFETCH(QString, answer);
    QFETCH(bool, switched);
    // Both catalogues have the same content, so current_file() is what tells which one is open
    // afterwards.
    const QString first = makeCatalogue(m_dir->path(), "de");
    const QString second = makeCatalogue(m_dir->path(), "fr");
    CatalogueEditor editor;
    QVERIFY(editor.openFile(first));
    editor.list_widget->setCurrentRow(0);
    // No other row is selected after this, so the typed text is still only in the box when the
    // second file is opened. The question has to take such text into account too.
    typeInto(editor.text_edit, "typed");
    scriptAnswers({answer});
    StreamCapture err(StreamCapture::Stderr);
    QCOMPARE(editor.openFile(second), switched);
    QVERIFY(err.text().contains("are not saved"));
    QCOMPARE(editor.current_file(), switched ? second : first);
    // After "No" the edits are still pending, so the document stays modified; after "Yes" the
    // newly loaded one starts unmodified.
    QCOMPARE(editor.document().isModified(), !switched);
}

void LocalesWidgetsTest::editorFailedSaveSaysSo()
{
    // The catalogue gets a folder of its own, so that it can be removed later while m_dir, the
    // current folder, stays.
    QDir().mkpath(m_dir->filePath("sub"));
    const QString mo = makeCatalogue(m_dir->filePath("sub"), "de");
    CatalogueEditor editor;
    QVERIFY(editor.openFile(mo));
    editor.list_widget->setCurrentRow(0);
    typeInto(editor.text_edit, "typed");
    QVERIFY(QDir(m_dir->filePath("sub")).removeRecursively());
    StreamCapture err(StreamCapture::Stderr);
    editor.save_button->click();
    QVERIFY(err.text().contains("[Error]\nThe changes could not be saved:"));
    QVERIFY(err.text().contains(QStringLiteral("The folder %1 does not exist.").arg(m_dir->filePath("sub"))));
    // The status must not turn to "Changes saved.", and the document stays modified, so the user
    // can still save the edit once the folder is back.
    QCOMPARE(editor.status_label->text(), QStringLiteral("Loaded: ") + mo);
    QVERIFY(editor.document().isModified());
}

void LocalesWidgetsTest::projectTabReturnMovesOn()
{
    LocalesProjectTab tab;
    tab.show();
    // QApplication::focusWidget() is null while no window of the application is active, so the
    // loop below needs the tab to be active first.
    QApplication::setActiveWindow(&tab);
    QVERIFY(QTest::qWaitForWindowActive(&tab));
    QCOMPARE(tab.localeliste.size(), 8);
    // Return moves the focus to the next field and wraps round at the end: from field 7 it goes to
    // (7 + 1) % 8 = 0.
    for (int k = 0; k < 8; ++k) {
        tab.localeliste.at(k)->setFocus();
        QTest::keyClick(tab.localeliste.at(k), Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), tab.localeliste.at((k + 1) % 8));
    }
    QCOMPARE(tab.localeliste.at(3)->placeholderText().isEmpty(), false);
    QCOMPARE(tab.projectFile->placeholderText(), QStringLiteral("example.pro"));
}

void LocalesWidgetsTest::projectTabLanguagePairs_data()
{
    QTest::addColumn<QVector<QStringList>>("flags");
    QTest::addColumn<int>("rows");
    // An entry is a country name followed by the address of its flag. The list pairs USA with each
    // entry, itself included, so two entries give two rows; without a USA entry there is nothing
    // to pair and the list stays empty.
    const QStringList usa{"USA", "http://h/flags/USA.gif"};
    const QStringList deu{"Germany", "http://h/flags/DEU.gif"};
    QTest::newRow("with USA, one row per entry") << QVector<QStringList>{deu, usa} << 2;
    QTest::newRow("without USA, none") << QVector<QStringList>{deu} << 0;
}

void LocalesWidgetsTest::projectTabLanguagePairs()
{
    QFETCH(QVector<QStringList>, flags);
    QFETCH(int, rows);
    // The flags are global state that the tab reads while it is being built. They are put back
    // straight after the constructor and before the first check, because a failing QCOMPARE
    // returns at once and would leave the test's flags to later tests.
    const QVector<QStringList> saved = genv.v__app__cdn_flags;
    genv.v__app__cdn_flags = flags;
    LocalesProjectTab tab;
    genv.v__app__cdn_flags = saved;
    QCOMPARE(tab.countryList->count(), rows);
    if (rows > 0) {
        // The rows follow the order of the flags, so the first one pairs USA with Germany.
        QWidget *row = tab.countryList->itemWidget(tab.countryList->item(0));
        QStringList texts;
        for (QLabel *l : row->findChildren<QLabel *>())
            texts << l->text();
        QVERIFY(texts.contains("USA"));
        QVERIFY(texts.contains("to:"));
        QVERIFY(texts.contains("Germany"));
    }
}

void LocalesWidgetsTest::projectTabPackedLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");
    // The length is given because the data ends in a NUL, which would otherwise be taken for the
    // end of the string.
    QTest::newRow("gzip") << "a.pro" << QByteArray("\x1f\x8b\x08\x00", 4) << "file: a.pro is packed.";
    QTest::newRow("empty") << "b.pro" << QByteArray() << "file: b.pro is not packed.";
    QTest::newRow("ini") << "c.pro" << QByteArray("[project]\n") << "file: c.pro is not packed.";
    // The extension is compared with its letter case here, so D.PRO gives an empty line just as a
    // .txt file does, whatever its bytes are.
    QTest::newRow("capital extension prints nothing") << "D.PRO" << QByteArray() << "";
    QTest::newRow("other file") << "e.txt" << QByteArray("\x1f\x8b\x08", 3) << "";
}

void LocalesWidgetsTest::projectTabPackedLine()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    writeBytes(m_dir->filePath(name), bytes);
    QCOMPARE(LocalesProjectTab::packedLine(m_dir->filePath(name)), line);
    // A folder has no packed state to report, so its path gives an empty line and no error.
    QCOMPARE(LocalesProjectTab::packedLine(m_dir->path()), QString());
}

void LocalesWidgetsTest::projectTabTreeListsAFolderWhenExpanded()
{
    const QString root = m_dir->filePath("root");
    for (const char *sub : {"sub", ".hidden", "sub/deeper"})
        QVERIFY(QDir().mkpath(root + "/" + sub));
    for (const char *file : {"a.pro", "b.txt", "C.Pro", ".h.pro", "sub/x.pro", "sub/y.txt", "sub/Z.PRO", "sub/.q.pro"})
        writeBytes(root + "/" + file, "");
    LocalesProjectTab tab;
    tab.show();
    // The slot takes the folder from the item's first column, so a lone item holding the path
    // stands in for a click in the drive list. It belongs to no tree and can live on the stack.
    QTreeWidgetItem drive(QStringList{root});
    tab.on_driveLocales_clicked(&drive);
    const QAbstractItemModel *model = tab.treeLocales->model();
    // The folder is read while the event loop runs, so the check is repeated until the rows are
    // there. Hidden entries and .txt files are left out, while .pro counts in any letter case,
    // unlike in packedLine.
    QTRY_COMPARE(childNames(model, tab.treeLocales->rootIndex()), (QStringList{"C.Pro", "a.pro", "sub"}));
    // Rows move while the folder is read and sorted.
    QPersistentModelIndex sub;
    for (int row = 0; row < model->rowCount(tab.treeLocales->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, tab.treeLocales->rootIndex());
        if (index.data().toString() == "sub")
            sub = index;
    }
    QVERIFY(sub.isValid());
    // The rows of a folder are asked for by expanding it; the names below "sub" are waited for
    // separately from those of the root.
    tab.treeLocales->expand(sub);
    QTRY_COMPARE(childNames(model, sub), (QStringList{"Z.PRO", "deeper", "x.pro"}));

    // In name order, and the other way round from the header.
    QTRY_COMPARE(rowNames(model, sub), (QStringList{"Z.PRO", "deeper", "x.pro"}));
    // Sorting takes effect within the call, so the checks after it need no waiting, and it reaches
    // the expanded folder as well as the root. Folders are sorted among the files by name and not
    // put first: "sub", "a.pro", "C.Pro".
    tab.treeLocales->sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(rowNames(model, tab.treeLocales->rootIndex()), (QStringList{"sub", "a.pro", "C.Pro"}));
    QCOMPARE(rowNames(model, sub), (QStringList{"x.pro", "deeper", "Z.PRO"}));
}

void LocalesWidgetsTest::projectTabTreeFollowsChanges()
{
    const QString root = m_dir->filePath("root");
    QVERIFY(QDir().mkpath(root + "/sub/deeper"));
    writeBytes(root + "/a.pro", "");
    writeBytes(root + "/sub/b.pro", "");
    LocalesProjectTab tab;
    tab.show();
    QTreeWidgetItem drive(QStringList{root});
    tab.on_driveLocales_clicked(&drive);
    const QAbstractItemModel *model = tab.treeLocales->model();
    QTRY_COMPARE(childNames(model, tab.treeLocales->rootIndex()), (QStringList{"a.pro", "sub"}));
    // A persistent index follows its row. a.pro disappears and c.pro arrives next to "sub" further
    // down, and a plain QModelIndex must not be used across such changes.
    const QPersistentModelIndex sub = model->index(1, 0, tab.treeLocales->rootIndex());
    tab.treeLocales->expand(sub);
    QTRY_COMPARE(childNames(model, sub), (QStringList{"b.pro", "deeper"}));

    // One file is added, one that does not match is added and one is removed before the tree is
    // looked at again, so the wait is for the combined result: c.pro in, a.pro out, ignored.txt
    // never listed.
    writeBytes(root + "/c.pro", "");
    writeBytes(root + "/ignored.txt", "");
    QVERIFY(QFile::remove(root + "/a.pro"));
    QTRY_COMPARE(childNames(model, tab.treeLocales->rootIndex()), (QStringList{"c.pro", "sub"}));
    // The expanded folder stays as it was.
    QVERIFY(sub.isValid());
    // Reloading the whole model would also give the right names but would collapse the folder and
    // invalidate the index. These checks hold the model to changing only the rows concerned.
    QCOMPARE(childNames(model, sub), (QStringList{"b.pro", "deeper"}));
    QVERIFY(tab.treeLocales->isExpanded(sub));

    // A folder that goes takes its rows with it.
    QVERIFY(QDir(root + "/sub").removeRecursively());
    QTRY_COMPARE(childNames(model, tab.treeLocales->rootIndex()), QStringList{"c.pro"});
    // A persistent index turns invalid when its row is removed from the model, so this shows that
    // the row really went.
    QVERIFY(!sub.isValid());
}

void LocalesWidgetsTest::dialogShowsThirteenRows()
{
    const QString pro = m_dir->filePath("app.pro");
    writeBytes(pro, "[project]\nname = Demo\nlastmod = 2024-01-02\n");
    OpenProFileDialog dialog;
    // A path that does not end in .pro fills no rows.
    dialog.update_file_list(m_dir->filePath("notes.txt"));
    QCOMPARE(dialog.file_list->topLevelItemCount(), 0);
    dialog.update_file_list(pro);
    // The number of rows is fixed and does not depend on the keys in the file: row 1 shows the
    // file's own name, row 5 the key lastmod under another label, and a row whose key is missing
    // shows "n/a".
    QCOMPARE(dialog.file_list->topLevelItemCount(), 13);
    QCOMPARE(dialog.file_list->topLevelItem(0)->text(1), QStringLiteral("Demo"));
    QCOMPARE(dialog.file_list->topLevelItem(1)->text(1), QStringLiteral("app.pro"));
    QCOMPARE(dialog.file_list->topLevelItem(5)->text(0), QStringLiteral("Last-Modified"));
    QCOMPARE(dialog.file_list->topLevelItem(5)->text(1), QStringLiteral("2024-01-02"));
    QCOMPARE(dialog.file_list->topLevelItem(12)->text(1), QStringLiteral("n/a"));
    QVERIFY(!dialog.open_button->isEnabled());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Open .pro File"));
}

void LocalesWidgetsTest::dialogCutsLongValues()
{
    const QString pro = m_dir->filePath("long.pro");
    // One character more than the 126 that are shown, the shortest value that gets cut.
    const QByteArray name(127, 'n');
    writeBytes(pro, "[project]\nname = " + name + "\n");
    OpenProFileDialog dialog;
    StreamCapture err(StreamCapture::Stderr);
    dialog.update_file_list(pro);
    QVERIFY(err.text().contains("[Information]\nThe maximal string exceeds valid length:\nmaximum is: 126\n"
                                "Result string will is truncated !"));
    QCOMPARE(dialog.file_list->topLevelItem(0)->text(1), QString(126, 'n'));
    // an unrelated edit leaves the long value whole in the file
    scriptAnswers({"Jane"});
    // Row 2 is the author. Saving it must write name back from the file's full value and not from
    // the cut text in row 0, or opening and editing a file would shorten it.
    dialog.on_file_double_clicked(dialog.file_list->topLevelItem(2));
    QVERIFY(fileBytes(pro).contains("name = " + name + "\n"));
    QVERIFY(fileBytes(pro).contains("author = Jane"));
}

void LocalesWidgetsTest::dialogEditsTheShownFile_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QByteArray>("expected"); // the shown file afterwards; empty: unchanged

    // A scripted text is entered as the new value, while "Close" presses that button. With no
    // answer scripted the value stays as the dialog shows it.
    QTest::newRow("Save and Close writes the value") << 0 << QStringList{"New"} << QByteArray("name = New");
    QTest::newRow("Close writes nothing") << 0 << QStringList{"Close"} << QByteArray();
    QTest::newRow("an unchanged value writes nothing") << 0 << QStringList{} << QByteArray();
    // The file has no key for row 3, so the row shows "n/a". That text is only a placeholder and
    // must not end up in the file as a value.
    QTest::newRow("a missing key is not written as n/a") << 3 << QStringList{} << QByteArray();
    QTest::newRow("Last-Modified writes lastmod") << 5 << QStringList{"2024-05-01"}
                                                  << QByteArray("lastmod = 2024-05-01");
}

void LocalesWidgetsTest::dialogEditsTheShownFile()
{
    QFETCH(int, row);
    QFETCH(QStringList, answers);
    QFETCH(QByteArray, expected);
    // Two files are in play: the favourite is opened first and the other one is listed after it.
    // An edit has to go to the file whose rows are on show, so the favourite must keep its bytes
    // in every case.
    const QString favorite = m_dir->filePath("fav.pro");
    const QString shown = m_dir->filePath("shown.pro");
    writeBytes(favorite, "[project]\nname = Fav\n");
    writeBytes(shown, "[project]\nname = Shown\n");
    writeBytes(m_dir->filePath("favorites.ini"), "[Favorites]\nfav.pro = " + favorite.toUtf8() + "\n");

    OpenProFileDialog dialog;
    QCOMPARE(dialog.favorites_tree->topLevelItemCount(), 1);
    dialog.on_favorite_double_clicked(dialog.favorites_tree->topLevelItem(0));
    dialog.update_file_list(shown);
    const QByteArray before = fileBytes(shown);
    scriptAnswers(answers);
    dialog.on_file_double_clicked(dialog.file_list->topLevelItem(row));
    QCOMPARE(fileBytes(favorite), QByteArray("[project]\nname = Fav\n"));
    if (expected.isEmpty()) {
        QCOMPARE(fileBytes(shown), before);
    } else {
        QVERIFY2(fileBytes(shown).contains(expected), fileBytes(shown).constData());
        // Takes the value out of the expected line: in "name = New" the "= " is at 5, so the text
        // from 7 on is "New". The row has to show the new value without the file being listed
        // again.
        QCOMPARE(dialog.file_list->topLevelItem(row)->text(1), QString::fromUtf8(expected.mid(expected.indexOf("= ") + 2)));
    }
}

void LocalesWidgetsTest::dialogFailedSaveSaysWhy_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("reason");
    // The reason ends in an opening quote; the test adds the path and the closing quote.
    QTest::newRow("a write past the file size limit") << false << "[Errno 27] File too large: '";
    QTest::newRow("a full disk") << true << "[Errno 28] No space left on device: '";
}

void LocalesWidgetsTest::dialogFailedSaveSaysWhy()
{
    QFETCH(bool, fullDisk);
    QFETCH(QString, reason);
    FullFolder folder;
    // The full disk needs a file system of its own. Where that cannot be mounted the case is
    // skipped, with the reason, instead of failing.
    if (fullDisk && !folder.isMounted())
        QSKIP(qPrintable(folder.whyNotMounted()));
    const QString pro = fullDisk ? folder.filePath("app.pro") : m_dir->filePath("app.pro");
    // Past 1 KiB already, so any edit of it crosses the limit.
    const QByteArray old = "[project]\nname = Demo\n\n[notes]\ntext = " + QByteArray(1200, 'x') + "\n";
    // Written before the limit is set or the disk is filled, so that only the dialog's own save
    // meets the failure.
    writeBytes(pro, old);
    OpenProFileDialog dialog;
    dialog.update_file_list(pro);
    StreamCapture err(StreamCapture::Stderr);
    scriptAnswers({"Jane"});
    // An optional lets the limit start in one branch, outlive it, and end at a chosen point before
    // the checks.
    std::optional<FileSizeLimit> limit;
    if (fullDisk)
        folder.fill();
    else
        limit.emplace(1024);
    dialog.on_file_double_clicked(dialog.file_list->topLevelItem(2));
    limit.reset();
    const QString text = err.text();
    QVERIFY2(text.contains("[Warning]\nThe locales project file for the Application\nCould not be saved !\n" + reason
                           + pro + "'"),
             qPrintable(text));
    // A save that emptied the file first and then failed would lose the old content. Here every
    // byte must still be there, and the author row must still show "n/a" and not the value that
    // was not written.
    QCOMPARE(fileBytes(pro), old);
    QCOMPARE(dialog.file_list->topLevelItem(2)->text(1), QStringLiteral("n/a"));
}

void LocalesWidgetsTest::dialogFileRowCannotBeChanged()
{
    const QString pro = m_dir->filePath("app.pro");
    writeBytes(pro, "[project]\nname = Demo\n");
    OpenProFileDialog dialog;
    dialog.update_file_list(pro);
    StreamCapture err(StreamCapture::Stderr);
    // Row 1 is the file's name, which is not a key in the file. The double click is answered with
    // a message, and the editing dialog, whose title would show up in the captured text, must not
    // open.
    dialog.on_file_double_clicked(dialog.file_list->topLevelItem(1));
    QVERIFY(err.text().contains("[Information]\nThe locales project file name for the Application\nCan't be changed/rename !"));
    QVERIFY(!err.text().contains("Locales properties"));
    QCOMPARE(fileBytes(pro), QByteArray("[project]\nname = Demo\n"));
}

void LocalesWidgetsTest::dialogFavorites()
{
    writeBytes(m_dir->filePath("App.pro"), "[project]\nname = A\n");
    writeBytes(m_dir->filePath("notes.txt"), "x");
    // favorites.ini starts with a section that is not the dialog's own; adding and removing a
    // favourite must both leave it in place.
    writeBytes(m_dir->filePath("favorites.ini"), "[Recent]\nlast = 1\n");
    OpenProFileDialog dialog;
    dialog.update_project_files(m_dir->path());
    // Checked at once and without waiting: a folder this small has to be listed by the time the
    // call returns.
    QCOMPARE(dialog.project_tree->topLevelItemCount(), 1);
    QTreeWidgetItem *project = dialog.project_tree->topLevelItem(0);
    dialog.project_tree->setCurrentItem(project);
    dialog.on_project_clicked(project);
    QCOMPARE(dialog.label->text(), QStringLiteral("Selected file: App.pro"));
    QCOMPARE(dialog.path_input->text(), m_dir->filePath("App.pro"));
    dialog.add_button->click();
    const QByteArray ini = fileBytes(m_dir->filePath("favorites.ini"));
    QVERIFY2(ini.contains("[Recent]\nlast = 1"), ini.constData());
    // The key is the file name in small letters, while the path keeps its case, since it has to
    // find the file again.
    QVERIFY2(ini.contains("[Favorites]\napp.pro = " + m_dir->filePath("App.pro").toUtf8()), ini.constData());

    // A new dialog reads the favourites from the file, so this checks what was stored and not what
    // the first dialog remembers.
    OpenProFileDialog again;
    QCOMPARE(again.favorites_tree->topLevelItemCount(), 1);
    again.favorites_tree->topLevelItem(0)->setSelected(true);
    again.remove_button->click();
    QCOMPARE(again.favorites_tree->topLevelItemCount(), 0);
    QVERIFY(!fileBytes(m_dir->filePath("favorites.ini")).contains("app.pro"));
    QVERIFY(fileBytes(m_dir->filePath("favorites.ini")).contains("[Recent]"));
}

// With no project selected, Add has nothing to store. It must not create favorites.ini, and it
// switches off both favourites buttons.
void LocalesWidgetsTest::dialogAddWithoutSelectionDisablesFavorites()
{
    OpenProFileDialog dialog;
    dialog.add_button->click();
    QVERIFY(!dialog.add_button->isEnabled());
    QVERIFY(!dialog.remove_button->isEnabled());
    QVERIFY(!QFile::exists(m_dir->filePath("favorites.ini")));
}

void LocalesWidgetsTest::dialogListsProjectFilesInNameOrder()
{
    const QString folder = m_dir->filePath("many");
    QStringList expected = makeFolder(folder, 3000);
    // Listed as the folder holds them: hidden ones too, letter case as
    // written, regular files only.
    writeBytes(folder + "/.hidden.pro", "");
    writeBytes(folder + "/UPPER.PRO", "");
    // A folder whose name ends in .pro; it is not added to the expected names, so listing it would
    // fail the test.
    QVERIFY(QDir().mkpath(folder + "/folder.pro"));
    expected << ".hidden.pro";
    expected.sort();
    OpenProFileDialog dialog;
    dialog.update_project_files(folder);
    QStringList names;
    // QTRY_COMPARE calls this again until the names match, so each call starts from an empty list.
    // The names are taken in the order of the tree, which puts the sorting under test too. An item
    // with another folder in its second column makes the result differ from any expected list.
    const auto listed = [&] {
        names.clear();
        for (int i = 0; i < dialog.project_tree->topLevelItemCount(); ++i) {
            names << dialog.project_tree->topLevelItem(i)->text(0);
            if (dialog.project_tree->topLevelItem(i)->text(1) != folder)
                return QStringList{"wrong folder"};
        }
        return names;
    };
    QTRY_COMPARE(listed(), expected);
}

void LocalesWidgetsTest::dialogDirectoryTreeShowsFoldersOnly()
{
    const QString root = m_dir->filePath("root");
    for (const char *sub : {"b", "a/inner", ".hidden/x"})
        QVERIFY(QDir().mkpath(root + "/" + sub));
    for (const char *file : {"x.pro", "y.txt", "a/z.pro"})
        writeBytes(root + "/" + file, "");
    OpenProFileDialog dialog;
    const QAbstractItemModel *model = dialog.tree_view->model();
    // At first the whole file system, from its root.
    QStringList drives;
    for (const QFileInfo &drive : QDir::drives())
        drives << drive.filePath();
    drives.sort();
    QCOMPARE(childNames(model, dialog.tree_view->rootIndex()), drives);

    QTreeWidgetItem drive(QStringList{root});
    dialog.on_drive_clicked(&drive);
    // Files and hidden folders are left out, so x.pro, y.txt and .hidden do not appear.
    QTRY_COMPARE(childNames(model, dialog.tree_view->rootIndex()), (QStringList{"a", "b"}));
    const QPersistentModelIndex a = model->index(0, 0, dialog.tree_view->rootIndex());
    QCOMPARE(a.data().toString(), QStringLiteral("a"));
    dialog.tree_view->expand(a);
    QTRY_COMPARE(childNames(model, a), QStringList{"inner"});
    // A click on a folder does two things: its path goes into the input field, and its project
    // files are listed on the other side. That the listed file is z.pro and not x.pro shows that
    // the clicked folder was read and not its parent.
    dialog.on_tree_view_clicked(a);
    QCOMPARE(dialog.path_input->text(), root + "/a");
    QTRY_COMPARE(dialog.project_tree->topLevelItemCount(), 1);
    QCOMPARE(dialog.project_tree->topLevelItem(0)->text(0), QStringLiteral("z.pro"));
}

void LocalesWidgetsTest::listerReportsEveryProjectFileInSlices()
{
    const QString folder = m_dir->filePath("many");
    const QStringList expected = makeFolder(folder, 3000);
    ListerProbe probe;
    probe.lister.start(folder);
    // start() has to return with the listing still under way; a lister that read all 3000 entries
    // in one go would fail here.
    QVERIFY(probe.lister.isListing());
    QTRY_COMPARE(probe.finished.count(), 1);
    // At 64 entries a slice, 3000 files take about 47 slices, so the names must come in more than
    // one report.
    QVERIFY(probe.found.count() > 1);
    QStringList names;
    // A spy records the arguments of each signal as a list; the first argument is that report's
    // names.
    for (const QList<QVariant> &batch : probe.found)
        names << batch.at(0).toStringList();
    // Reports follow the order in which the folder gives its entries, so the names are sorted
    // before they are compared.
    names.sort();
    QCOMPARE(names, expected);
    QVERIFY(!probe.lister.isListing());
}

void LocalesWidgetsTest::listerStoppedReportsNothingMore()
{
    const QString big = m_dir->filePath("big");
    makeFolder(big, 3000);
    const QString small = m_dir->filePath("small");
    QVERIFY(QDir().mkpath(small));
    writeBytes(small + "/only.pro", "");
    ListerProbe probe;
    probe.lister.start(big);
    QVERIFY(probe.lister.isListing());
    // A new folder replaces the listing under way.
    probe.lister.start(small);
    // A fixed wait, because the point is that nothing more arrives. QTRY would stop at the first
    // finished signal and miss a second one from the replaced listing.
    QTest::qWait(100);
    QCOMPARE(probe.finished.count(), 1);
    QCOMPARE(probe.found.last().at(0).toStringList(), QStringList{"only.pro"});

    probe.lister.start(big);
    probe.lister.stop();
    // Counted after stop(), so reports sent before it do not matter. From here on neither count
    // may grow: a stopped listing does not send finished either.
    const int reports = probe.found.count();
    QTest::qWait(100);
    QCOMPARE(probe.found.count(), reports);
    QCOMPARE(probe.finished.count(), 1);
    QVERIFY(!probe.lister.isListing());
}

KESTROM_QTEST_MAIN(LocalesWidgetsTest)
#include "localeswidgets_test.moc"

// The catalogue editor as a translator uses it, headless with scripted
// answers: looking at entries changes nothing, edits are checked before they
// are saved, the file is watched, Save As, and what the list and status line
// show.
#include <support/mobuilder.h>
#include <support/msgfmtfixture.h>
#include <support/programcopy.h>
#include <support/widgettestsupport.h>

#include <locales/catalogueeditor.h>
#include <locales/translationbox.h>
#include <startup/unsaveddocuments.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTemporaryDir>

#include <unistd.h>

namespace {
// As a user types at the end of what is shown.
void typeAtEnd(QPlainTextEdit *box, const QString &text)
{
    // insertPlainText() writes at the cursor, so the cursor has to go to the end first or the text
    // would land wherever it last stood.
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(text);
}

// Replaces what is shown as a user would by selecting it and typing over it. An empty text deletes
// the selection, which is how a translation is emptied further down.
void typeInto(QPlainTextEdit *box, const QString &text)
{
    box->selectAll();
    box->insertPlainText(text);
}

// Every entry of the list and every plural form looked at in turn.
void viewEverything(CatalogueEditor &editor)
{
    // The number of tabs depends on the entry just selected, so it is read again after the row has
    // changed.
    for (int row = 0; row < editor.list_widget->count(); ++row) {
        editor.list_widget->setCurrentRow(row);
        for (int form = 0; form < editor.form_tabs->count(); ++form)
            editor.form_tabs->setCurrentIndex(form);
    }
    // The header is shown in the same text box as the entries, so looking at it could change
    // something too. Row 0 is selected afterwards so that callers start from an entry.
    editor.showHeader();
    editor.list_widget->setCurrentRow(0);
}

// Finds a row by exactly the text the list shows, such as "[disk] File" for an entry with a
// context and "lines\\n" for a newline written as an escape. It gives -1 when nothing matches.
// Looking rows up spares the tests from relying on the order in which msgfmt sorts the entries.
int rowOf(CatalogueEditor &editor, const QString &text)
{
    for (int row = 0; row < editor.list_widget->count(); ++row) {
        if (editor.list_widget->item(row)->text() == text)
            return row;
    }
    return -1;
}

// One msgid in two contexts, a text ending in a newline, two format arguments of different types
// and a plural with two forms. The tests expect exactly five entries, and they build expected
// files by replacing a quoted translation such as "Akte", which must therefore stay unique. The
// closing blank line lets further entries be appended.
const QString kEntries = QStringLiteral("msgctxt \"menu\"\nmsgid \"File\"\nmsgstr \"Datei\"\n\n"
                                        "msgctxt \"disk\"\nmsgid \"File\"\nmsgstr \"Akte\"\n\n"
                                        "msgid \"lines\\n\"\nmsgstr \"Zeilen\\n\"\n\n"
                                        "#, c-format\nmsgid \"%s of %d\"\nmsgstr \"%s von %d\"\n\n"
                                        "msgid \"one file\"\nmsgid_plural \"%d files\"\n"
                                        "msgstr[0] \"eine Datei\"\nmsgstr[1] \"%d Dateien\"\n\n");
} // namespace

class CatalogueEditorTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around each test function and again around each row of its
    // _data() function, so no row sees the files or scripted answers of the one before.
    void init();
    void cleanup();

    void viewingLeavesTheFileAsItWas_data();
    void viewingLeavesTheFileAsItWas();
    void systemDependentCatalogueEditsAsMsgfmtCompiles();
    void checksBeforeSaving_data();
    void checksBeforeSaving();
    void modifiedMarkAndQuitQuestion();
    void changedElsewhereIsOfferedForReload_data();
    void changedElsewhereIsOfferedForReload();
    void saveAsWritesTheOtherFileOnly();
    void refusingFolderIsNamed();
    void repairsAreSaidOnLoad();
    void unknownCharsetOpensReadOnly();
    void oneRangeCatalogueIsRefusedWithItsReason();
    void searchFilterCountsAndPluralLabels();

private:
    // Compiles the entries with msgfmt into NAME.mo in the temporary folder and returns the path.
    // The same name gives the same path, so a second call in one test replaces the first file.
    QString catalogue(const QString &entries, const QString &name = QStringLiteral("de"),
                      const QStringList &options = {});
    // Created in init() and deleted in cleanup(), which removes the folder with its files. It is a
    // pointer because one test object serves all the tests and each needs a new folder.
    QTemporaryDir *m_dir = nullptr;
};

void CatalogueEditorTest::init()
{
    m_dir = new QTemporaryDir;
    scriptAnswers({});
}

void CatalogueEditorTest::cleanup()
{
    // Qt Test calls cleanup() after a failed check as well, so the folder goes away then too.
    delete m_dir;
    scriptAnswers({});
}

QString CatalogueEditorTest::catalogue(const QString &entries, const QString &name, const QStringList &options)
{
    const QString mo = m_dir->filePath(name + QStringLiteral(".mo"));
    // The file comes from msgfmt itself, which lets the tests compare the editor's result byte for
    // byte with a fresh compilation of the edited text.
    writeFile(mo, msgfmt(poWith(entries), options));
    return mo;
}

void CatalogueEditorTest::viewingLeavesTheFileAsItWas_data()
{
    // In the two carriage return rows the .po holds escapes, a backslash and a letter, while the
    // stored text holds the real characters. In the other rows both are the same.
    QTest::addColumn<QString>("po");       // the translation as a .po writes it
    QTest::addColumn<QString>("stored");   // the same text
    QTest::addColumn<bool>("editable");
    QTest::newRow("no-break space") << "%.1f\u00a0Eo" << QStringLiteral("%.1f\u00a0Eo") << true;
    QTest::newRow("narrow no-break space") << "a\u202f:" << QStringLiteral("a\u202f:") << true;
    QTest::newRow("CR LF") << "a\\r\\nb" << QStringLiteral("a\r\nb") << true;
    QTest::newRow("lone CR") << "a\\rb" << QStringLiteral("a\rb") << true;
    QTest::newRow("line separator") << "a\u2028b" << QStringLiteral("a\u2028b") << true;
    // Qt's text document uses U+2029 itself as the break between paragraphs, so in the box it
    // could not be told from a newline. This entry is therefore expected to be read-only.
    QTest::newRow("paragraph separator") << "a\u2029b" << QStringLiteral("a\u2029b") << false;
}

void CatalogueEditorTest::viewingLeavesTheFileAsItWas()
{
    QFETCH(QString, po);
    QFETCH(QString, stored);
    QFETCH(bool, editable);
    // arg() binds to the appended literal alone, so the format directives in kEntries are not
    // touched. The entry carries no c-format flag, which makes "%.1f" ordinary text here.
    const QString mo = catalogue(kEntries + QStringLiteral("msgid \"special\"\nmsgstr \"%1\"\n\n").arg(po));
    const QByteArray before = readFile(mo);
    CatalogueEditor editor;
    QVERIFY(editor.openFile(mo));
    viewEverything(editor);
    const int row = rowOf(editor, QStringLiteral("special"));
    editor.list_widget->setCurrentRow(row);
    // translation() is compared because Qt's toPlainText() turns no-break spaces into spaces and
    // line separators into newlines, which would hide the very characters tested here.
    QCOMPARE(editor.text_edit->translation(), stored);
    QVERIFY(!editor.document().isModified());
    // Saving without an edit must succeed and still leave the same bytes.
    editor.save_button->click();
    QCOMPARE(editor.status_label->text(), QStringLiteral("Changes saved."));
    QCOMPARE(readFile(mo), before);

    // Typed into, the entry keeps its special characters.
    QCOMPARE(editor.text_edit->isReadOnly(), !editable);
    if (!editable)
        return;
    typeAtEnd(editor.text_edit, QStringLiteral("!"));
    // Leaving the entry before saving checks that text typed into it is kept when the row changes,
    // not just when the save button is pressed.
    editor.list_widget->setCurrentRow(0);
    editor.save_button->click();
    // Rows of the list and positions in listed() correspond, and listed() gives the index that
    // forms() takes. For the "CR LF" row the result is "a\\r\\nb!", with both control characters
    // intact.
    QCOMPARE(editor.document().forms(editor.document().listed().at(row)), QStringList{stored + QLatin1Char('!')});
    const QByteArray expected = msgfmt(poWith(kEntries + QStringLiteral("msgid \"special\"\nmsgstr \"%1!\"\n\n").arg(po)));
    QCOMPARE(readFile(mo), expected);
}

// msgfmt stores a directive such as %<PRIu64> in pieces with the name of the macro, because its
// real spelling depends on the system. The editor has to show the name and write the pieces back
// exactly as msgfmt does.
void CatalogueEditorTest::systemDependentCatalogueEditsAsMsgfmtCompiles()
{
    const QString entries = QStringLiteral("#, c-format\nmsgid \"%<PRIu64> bytes\"\nmsgstr \"%<PRIu64> Bytes\"\n\n"
                                           "#, c-format\nmsgid \"%<PRId32> of %<PRIu64>\"\nmsgid_plural \"%<PRId32> of %<PRIu64>s\"\n"
                                           "msgstr[0] \"%<PRId32> von %<PRIu64>\"\nmsgstr[1] \"%<PRId32> von %<PRIu64>en\"\n\n");
    // The first round uses msgfmt's default byte order and the second asks for big-endian, so the
    // editor must save in the order it found in the file.
    for (const QStringList &options : {QStringList(), QStringList{QStringLiteral("--endianness=big")}}) {
        const QString mo = catalogue(kEntries + entries, QStringLiteral("sys"), options);
        const QByteArray before = readFile(mo);
        CatalogueEditor editor;
        QVERIFY(editor.openFile(mo));
        viewEverything(editor);
        editor.save_button->click();
        QCOMPARE(readFile(mo), before);

        const int row = rowOf(editor, QStringLiteral("%<PRId32> of %<PRIu64>"));
        QVERIFY(row >= 0);
        editor.list_widget->setCurrentRow(row);
        editor.form_tabs->setCurrentIndex(1);
        QCOMPARE(editor.text_edit->translation(), QStringLiteral("%<PRId32> von %<PRIu64>en"));
        typeInto(editor.text_edit, QStringLiteral("%<PRId32> aus %<PRIu64>en"));
        editor.save_button->click();
        QCOMPARE(editor.status_label->text(), QStringLiteral("Changes saved."));
        // The replacement touches msgstr[1] alone, since msgstr[0] has no "en" after the
        // directive. replace() changes its string in place, hence the copy of entries.
        QCOMPARE(readFile(mo), msgfmt(poWith(kEntries + QString(entries).replace("von %<PRIu64>en", "aus %<PRIu64>en")), options));
    }
}

void CatalogueEditorTest::checksBeforeSaving_data()
{
    // The entry is the text shown in the list, where a newline is an escape, while the typed text
    // contains real newlines. The problem is a part of the message expected on stderr.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("problem");
    QTest::newRow("trailing newline removed") << "lines\\n" << "Zeilen" << "do not both end with '\\n'";
    // The final newline is kept so that the missing one at the beginning of the msgid is the sole
    // difference.
    QTest::newRow("leading newline added") << "lines\\n" << "\nZeilen\n" << "do not both begin with '\\n'";
    // Both texts have two directives, so the count agrees and the types are what differ: argument
    // 1 is %s in the msgid and %d in the translation.
    QTest::newRow("arguments swapped") << "%s of %d" << "%d von %s" << "for argument 1 are not the same";
    QTest::newRow("argument dropped") << "%s of %d" << "%s von" << "number of format directives";
    QTest::newRow("plural form type") << "one file" << "%s Dateien" << "'msgid_plural' and 'msgstr[1]'";
}

// Each faulty edit is saved twice, first answering "No", which must leave the file alone and lead
// back to the entry, then "Yes", which must save in spite of the warning.
void CatalogueEditorTest::checksBeforeSaving()
{
    QFETCH(QString, entry);
    QFETCH(QString, typed);
    QFETCH(QString, problem);
    for (const QString &answer : {QStringLiteral("No"), QStringLiteral("Yes")}) {
        const QString mo = catalogue(kEntries);
        const QByteArray before = readFile(mo);
        CatalogueEditor editor;
        QVERIFY(editor.openFile(mo));
        const int row = rowOf(editor, entry);
        QVERIFY2(row >= 0, qPrintable(entry));
        editor.list_widget->setCurrentRow(row);
        // This case is about the plural text, so it has to be typed into msgstr[1] and not into
        // the form shown first.
        if (entry == QLatin1String("one file"))
            editor.form_tabs->setCurrentIndex(1);
        typeInto(editor.text_edit, typed);
        // Moving away lets the later check prove that "No" brings the faulty entry back. The
        // condition picks a different row even when the entry itself is row 0.
        editor.list_widget->setCurrentRow(row == 0 ? 1 : 0);
        // The question comes up while the click is being handled, so both the answer and the
        // capture of stderr must be in place before it.
        scriptAnswers({answer});
        StreamCapture err(StreamCapture::Stderr);
        editor.save_button->click();
        QVERIFY2(err.text().contains("msgfmt -c would refuse these edits"), qPrintable(err.text()));
        QVERIFY2(err.text().contains(problem), qPrintable(err.text()));
        if (answer == QLatin1String("No")) {
            QCOMPARE(readFile(mo), before);
            QCOMPARE(editor.list_widget->currentRow(), row);
            QVERIFY(editor.document().isModified());
        } else {
            QCOMPARE(editor.status_label->text(), QStringLiteral("Changes saved."));
            QVERIFY(readFile(mo) != before);
        }
    }
}

void CatalogueEditorTest::modifiedMarkAndQuitQuestion()
{
    const QString mo = catalogue(kEntries);
    CatalogueEditor editor;
    QVERIFY(editor.openFile(mo));
    QCOMPARE(editor.file_label->text(), QStringLiteral("de.mo"));
    editor.list_widget->setCurrentRow(0);
    // Unsaved documents are listed under their full path, whereas the label shows the bare file
    // name.
    QVERIFY(!UnsavedDocuments::modifiedNames().contains(mo));
    typeAtEnd(editor.text_edit, QStringLiteral("x"));
    // Typed but not yet kept counts already.
    QCOMPARE(editor.file_label->text(), QStringLiteral("de.mo *"));
    QVERIFY(UnsavedDocuments::modifiedNames().contains(mo));
    // This answers the question about quitting. "No" has to make mayQuitWithUnsaved() return
    // false, and the question must name the file.
    scriptAnswers({QStringLiteral("No")});
    StreamCapture err(StreamCapture::Stderr);
    QVERIFY(!mayQuitWithUnsaved(nullptr));
    QVERIFY2(err.text().contains(mo), qPrintable(err.text()));
    // Saving must clear the star in the label and the entry in the list of unsaved documents
    // together.
    editor.save_button->click();
    QCOMPARE(editor.file_label->text(), QStringLiteral("de.mo"));
    QVERIFY(!UnsavedDocuments::modifiedNames().contains(mo));
}

void CatalogueEditorTest::changedElsewhereIsOfferedForReload_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("reload") << "Yes";
    QTest::newRow("keep, then refuse to overwrite") << "No";
}

void CatalogueEditorTest::changedElsewhereIsOfferedForReload()
{
    QFETCH(QString, answer);
    const QString mo = catalogue(kEntries);
    CatalogueEditor editor;
    QVERIFY(editor.openFile(mo));
    editor.list_widget->setCurrentRow(0);
    // An edit is pending before the file changes, so the question must also warn that it would be
    // lost.
    typeAtEnd(editor.text_edit, QStringLiteral("x"));
    const QByteArray other = msgfmt(poWith(QStringLiteral("msgid \"Other\"\nmsgstr \"Andere\"\n")));
    // The first answer is for the reload question and the second for the one about overwriting,
    // which comes up just when the reload was declined.
    scriptAnswers({answer, QStringLiteral("No")});
    StreamCapture err(StreamCapture::Stderr);
    writeFile(mo, other);
    // The change is noticed through the event loop, so the test has to keep it running and wait. A
    // plain QVERIFY would look too early.
    QTRY_VERIFY(err.text().contains("was changed by another program.\nReload it?"));
    QVERIFY(err.text().contains("The changes made here would be lost."));
    if (answer == QLatin1String("Yes")) {
        // The question is printed before the reload has finished, so the new list is waited for as
        // well.
        QTRY_COMPARE(editor.list_widget->count(), 1);
        QCOMPARE(editor.list_widget->item(0)->text(), QStringLiteral("Other"));
        QVERIFY(!editor.hasUnsavedEdits());
        return;
    }
    QCOMPARE(editor.list_widget->count(), 5);
    // After the declined reload the editor still holds the old catalogue and the edit. Saving must
    // ask again, and "No" leaves the other program's bytes in place and the edit unsaved.
    editor.save_button->click();
    QVERIFY(err.text().contains("was changed by another program since it was loaded.\nOverwrite it"));
    QCOMPARE(readFile(mo), other);
    QVERIFY(editor.document().isModified());
}

void CatalogueEditorTest::saveAsWritesTheOtherFileOnly()
{
    const QString mo = catalogue(kEntries);
    const QByteArray before = readFile(mo);
    CatalogueEditor editor;
    QVERIFY(editor.openFile(mo));
    editor.list_widget->setCurrentRow(rowOf(editor, QStringLiteral("[disk] File")));
    typeInto(editor.text_edit, QStringLiteral("Ordner"));
    const QString copy = m_dir->filePath(QStringLiteral("copy.mo"));
    // The scripted answer here is a path, which takes the place of a choice in the file dialog.
    scriptAnswers({copy});
    editor.save_as_button->click();
    QCOMPARE(editor.status_label->text(), QStringLiteral("Saved as: ") + copy);
    // From here on the editor works on the copy, while the original keeps its bytes.
    QCOMPARE(editor.current_file(), copy);
    QCOMPARE(readFile(mo), before);
    QCOMPARE(readFile(copy), msgfmt(poWith(QString(kEntries).replace("\"Akte\"", "\"Ordner\""))));
    QVERIFY(!editor.document().isModified());
}

void CatalogueEditorTest::refusingFolderIsNamed()
{
    // Permission bits do not stop root, so the save would succeed and there would be nothing to
    // test.
    if (::geteuid() == 0)
        QSKIP("root may write into any folder");
    const QString folder = m_dir->filePath(QStringLiteral("locked"));
    QVERIFY(QDir().mkpath(folder));
    const QString mo = folder + QStringLiteral("/de.mo");
    writeFile(mo, msgfmt(poWith(kEntries)));
    // The file is written before the folder is locked. Without write permission on the folder it
    // can still be opened, but no new file can be created beside it, and that is what the message
    // reports.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    CatalogueEditor editor;
    QVERIFY(editor.openFile(mo));
    editor.list_widget->setCurrentRow(0);
    typeInto(editor.text_edit, QStringLiteral("x"));
    StreamCapture err(StreamCapture::Stderr);
    editor.save_button->click();
    // The permissions are restored before the checks, because a failing check returns at once and
    // the temporary folder could then not be removed.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QVERIFY2(err.text().contains(QStringLiteral("The folder %1 does not allow creating files").arg(folder)), qPrintable(err.text()));
    QVERIFY(editor.document().isModified());
}

void CatalogueEditorTest::repairsAreSaidOnLoad()
{
    // msgfmt's file with bytes after its strings: kept while nothing is edited.
    const QString mo = catalogue(kEntries);
    const QByteArray odd = readFile(mo) + QByteArray("tail", 4);
    writeFile(mo, odd);
    CatalogueEditor editor;
    StreamCapture err(StreamCapture::Stderr);
    QVERIFY(editor.openFile(mo));
    QVERIFY2(err.text().contains("is not laid out as msgfmt lays out a catalogue"), qPrintable(err.text()));
    viewEverything(editor);
    editor.save_button->click();
    // The four extra bytes survive a save without edits.
    QCOMPARE(readFile(mo), odd);
    editor.list_widget->setCurrentRow(rowOf(editor, QStringLiteral("[disk] File")));
    typeAtEnd(editor.text_edit, QStringLiteral("!"));
    editor.save_button->click();
    // An edit makes the editor write the file anew in msgfmt's layout, so the extra bytes are
    // gone.
    QCOMPARE(readFile(mo), msgfmt(poWith(QString(kEntries).replace("\"Akte\"", "\"Akte!\""))));
}

void CatalogueEditorTest::unknownCharsetOpensReadOnly()
{
    // The header names a charset without a codec and the translation is the single byte E4, which
    // is not valid UTF-8 by itself.
    MoCatalogue c;
    c.entries = {{"", "Content-Type: text/plain; charset=X-NOBODY\n"}, {"a", "\xe4"}};
    const QString mo = m_dir->filePath(QStringLiteral("x.mo"));
    writeFile(mo, c.write());
    CatalogueEditor editor;
    StreamCapture err(StreamCapture::Stderr);
    QVERIFY(editor.openFile(mo));
    QVERIFY2(err.text().contains("is shown read-only"), qPrintable(err.text()));
    QVERIFY(editor.file_label->text().contains("read-only"));
    editor.list_widget->setCurrentRow(0);
    // The byte is shown as Latin-1 would read it, where E4 is U+00E4. The text is thus legible,
    // but it must not be edited.
    QCOMPARE(editor.text_edit->translation(), QStringLiteral("\u00e4"));
    QVERIFY(editor.text_edit->isReadOnly());
}

void CatalogueEditorTest::oneRangeCatalogueIsRefusedWithItsReason()
{
    const QString mo = m_dir->filePath(QStringLiteral("one_range.mo"));
    // The size in the message follows from the 60000 entries: a .mo header takes 28 bytes and each
    // entry has two table records of 8 bytes, so 28 + 60000 * 16 = 960028.
    writeFile(mo, buildOneRangeMo(60000));
    CatalogueEditor editor;
    StreamCapture err(StreamCapture::Stderr);
    QVERIFY(!editor.openFile(mo));
    QVERIFY2(err.text().contains("more than the 960028 bytes of the file"), qPrintable(err.text()));
    QCOMPARE(editor.list_widget->count(), 0);
}

void CatalogueEditorTest::searchFilterCountsAndPluralLabels()
{
    const QString mo = catalogue(kEntries);
    CatalogueEditor editor;
    QVERIFY(editor.openFile(mo));
    QCOMPARE(editor.counts_label->text(), QStringLiteral("5 translated, 0 untranslated, 0 fuzzy"));
    // Filtering hides rows and does not remove them, so the row numbers found by rowOf() stay
    // valid while a filter is set.
    const auto visible = [&editor] {
        QStringList shown;
        for (int row = 0; row < editor.list_widget->count(); ++row) {
            if (!editor.list_widget->item(row)->isHidden())
                shown << editor.list_widget->item(row)->text();
        }
        return shown;
    };
    // The search ignores case and looks into translations: "akte" finds "Akte". The next one,
    // "menu", occurs solely as a context.
    editor.search_edit->setText(QStringLiteral("akte"));
    QCOMPARE(visible(), QStringList{"[disk] File"});
    editor.search_edit->setText(QStringLiteral("menu"));
    QCOMPARE(visible(), QStringList{"[menu] File"});
    editor.search_edit->clear();
    QCOMPARE(visible().size(), 5);

    editor.list_widget->setCurrentRow(rowOf(editor, QStringLiteral("one file")));
    QCOMPARE(editor.form_tabs->count(), 2);
    // The labels list the numbers that select each form. With plural=(n != 1), 1 gives form 0,
    // while 0, 2, 3 and so on give form 1.
    QCOMPARE(editor.form_tabs->tabText(0), QStringLiteral("msgstr[0]  n = 1"));
    QCOMPARE(editor.form_tabs->tabText(1), QStringLiteral("msgstr[1]  n = 0, 2, 3, 4, 5, 6, ..."));
    QVERIFY(editor.source_label->text().contains("%d files"));

    editor.list_widget->setCurrentRow(rowOf(editor, QStringLiteral("[disk] File")));
    typeInto(editor.text_edit, QString());
    // The emptied entry is left before filtering, so the filter has to work from what was kept for
    // it.
    editor.list_widget->setCurrentRow(rowOf(editor, QStringLiteral("[menu] File")));
    // Index 1 shows the untranslated entries. One of the five was just emptied, which leaves 4 and
    // 1 in the counts.
    editor.filter_box->setCurrentIndex(1);
    QCOMPARE(visible(), QStringList{"[disk] File"});
    QCOMPARE(editor.counts_label->text(), QStringLiteral("4 translated, 1 untranslated, 0 fuzzy"));

    editor.showHeader();
    QVERIFY(editor.text_edit->translation().contains("Plural-Forms: nplurals=2; plural=(n != 1);"));
}

KESTROM_QTEST_MAIN(CatalogueEditorTest)
#include "catalogueeditor_test.moc"

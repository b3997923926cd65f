// What the editors do to the user's files: each fixture is the smallest file
// that lost bytes before. Open, edit, save and compare byte for byte; files
// an editor cannot keep stay untouched; Save As moves the editor to the new
// file; a change made by another program is offered for reload, and a save
// over it asks first.
#include <support/programcopy.h>
#include <support/widgettestsupport.h>

#include <editors/applicationeditorspage.h>
#include <editors/editortextedit.h>
#include <editors/sourcerun.h>

#include <startup/genv.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>

#include <cstdio>
#include <memory>

// Qt Test runs each private slot as a test, with init before and cleanup after each data row, and
// takes the rows from the slot of the same name ending in _data. The helpers are plain private
// methods, so they are not run as tests.
class SourceFilesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editedFileKeepsItsForm_data();
    void editedFileKeepsItsForm();
    void uneditedFileIsNeverWritten_data();
    void uneditedFileIsNeverWritten();
    void unkeepableFileOpensReadOnly_data();
    void unkeepableFileOpensReadOnly();
    void overlongLineOpensReadOnly_data();
    void overlongLineOpensReadOnly();
    void characterTheEncodingCannotHoldWritesNothing();
    void saveAsMovesTheEditorToTheNewFile();
    void modifiedMarkOnTheTab();
    void outsideChangeIsOffered_data();
    void outsideChangeIsOffered();
    void fileRemovedAndMadeAgainIsSeen();
    void saveOverAnOutsideChangeAsks_data();
    void saveOverAnOutsideChangeAsks();

private:
    // Hides the global writeFile inside the class, adding the test's folder to the name and
    // returning the full path.
    QString writeFile(const QString &name, const QByteArray &bytes);
    // Asks the global editor slot anew at each call, so no pointer is kept across an openFile. The
    // cast gives null if something other than an EditorTextEdit sits there.
    EditorTextEdit *editor() const { return qobject_cast<EditorTextEdit *>(genv.editor.obj_1.data()); }
    // Calls the menu's handler directly with the entry at index 1, which has to remain Save.
    // Reordering the menu would make these tests press something else.
    void pressSave() { m_page->on_editor_menu_item_clicked(m_page->tabs_editor_menu->item(1)); }

    std::unique_ptr<QTemporaryDir> m_files;
    QWidget *m_window = nullptr;
    ApplicationEditorsPage *m_page = nullptr;
};

// Gives each data row a new folder, window and page, and clears the scripted answers so that none
// is left over from an earlier test.
void SourceFilesTest::init()
{
    installTestCatalogue({});
    scriptAnswers({});
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    m_window = new QWidget;
    m_page = new ApplicationEditorsPage(m_window, new QWidget(m_window), QStringLiteral("dbase"));
}

void SourceFilesTest::cleanup()
{
    // Deleting the window takes its child widgets with it. The folder is still there at this
    // point, as m_files is replaced by the next init.
    delete m_window;
    scriptAnswers({});
}

QString SourceFilesTest::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_files->filePath(name);
    ::writeFile(path, bytes);
    return path;
}

// Each pair differs by the one typed character, so a lost mark, a changed line end or a re-encoded
// byte shows up in the comparison.
void SourceFilesTest::editedFileKeepsItsForm_data()
{
    QTest::addColumn<QByteArray>("original");
    QTest::addColumn<QByteArray>("saved"); // after "X" typed at the start of line 2
    QTest::newRow("CR LF line ends") << QByteArray("? 1\r\n? 2\r\n") << QByteArray("? 1\r\nX? 2\r\n");
    QTest::newRow("UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF? 1\n? \"\xC3\xA4\"\n")
                                          << QByteArray("\xEF\xBB\xBF? 1\nX? \"\xC3\xA4\"\n");
    // The bytes FC DF are not valid UTF-8, so the text has to be kept as single-byte characters.
    // The closing 0x1A must survive without gaining a line end.
    QTest::newRow("Latin-1 with 0x1A, no-break space and CR LF")
        << QByteArray("? \"Gr\xFC\xDF\"\r\n? \"\xA0\"\r\n\x1A") << QByteArray("? \"Gr\xFC\xDF\"\r\nX? \"\xA0\"\r\n\x1A");
    QTest::newRow("form feed and no final line end") << QByteArray("? 1\n\f? 2") << QByteArray("? 1\nX\f? 2");
}

void SourceFilesTest::editedFileKeepsItsForm()
{
    QFETCH(QByteArray, original);
    QFETCH(QByteArray, saved);
    const QString path = writeFile(QStringLiteral("form.prg"), original);
    QVERIFY(m_page->openFile(path));
    QVERIFY(!editor()->isReadOnly());
    QTextCursor c(editor()->document()->findBlockByNumber(1));
    c.insertText(QStringLiteral("X"));
    scriptAnswers({QStringLiteral("Yes")});
    StreamCapture err(StreamCapture::Stderr);
    pressSave();
    QCOMPARE(readFile(path), saved);
    QVERIFY(!editor()->document()->isModified());
    // The run button's save writes the same bytes.
    c.insertText(QStringLiteral("Y"));
    // With this box checked, saveOpenFileBeforeRun writes the edited text before the program would
    // run.
    genv.editor_saveb->setChecked(true);
    QVERIFY(saveOpenFileBeforeRun());
    // replace changes the array it is called on, so a copy is used. Each row has a single X, so
    // just the typed text is affected.
    QCOMPARE(readFile(path), QByteArray(saved).replace("X", "XY"));
}

void SourceFilesTest::uneditedFileIsNeverWritten_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Writing this text back with one kind of line end would change it, so the file stays whole
    // because nothing is written.
    QTest::newRow("mixed line ends") << QByteArray("? 1\r\n? 2\n? 3\r\n");
    QTest::newRow("Latin-1") << QByteArray("? \"\xE9t\xE9\"\n");
}

void SourceFilesTest::uneditedFileIsNeverWritten()
{
    QFETCH(QByteArray, bytes);
    const QString path = writeFile(QStringLiteral("same.prg"), bytes);
    QVERIFY(m_page->openFile(path));
    // The file is replaced by a folder: any write would fail and show.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    StreamCapture err(StreamCapture::Stderr);
    pressSave();
    genv.editor_saveb->setChecked(true);
    // True although nothing was written: an unedited file needs no save, and the run may go ahead.
    QVERIFY(saveOpenFileBeforeRun());
    QVERIFY2(!err.text().contains(QStringLiteral("Confirmation")), qPrintable(err.text()));
    QVERIFY(!err.text().contains(QStringLiteral("Exception")));
    // rmdir succeeds only on an empty folder, so this also shows that no save left a file inside
    // it.
    QVERIFY(QDir().rmdir(path));
}

void SourceFilesTest::unkeepableFileOpensReadOnly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");
    // The length is given because the data contains NUL bytes, where a plain C string would end.
    // "SQLite format 3" fills bytes 0 to 14, so the first control byte is at 15, as the reason
    // says.
    QByteArray sqlite("SQLite format 3\0\x10\0\x01\x01\0@  \0\0\0\x02", 28);
    QTest::newRow("a SQLite database") << "data.db" << sqlite << "the control byte 0x00 at byte 15";
    // The reason names the first byte that cannot be kept, here the very first one, and not the
    // 0x0D further on.
    QByteArray dbf("\x03\x7C\x0C\x0F\x01\0\0\0\x41\0\x0B\0\0\0\0\0NAME\0\0\0\0\0\0\0C\0\0\0\0\x0A\0\0\r  Ann  ", 43);
    QTest::newRow("a dBase table with its 0x0D header end") << "table.dbf" << dbf << "the control byte 0x03 at byte 0";
    QByteArray latin("? \"a\"\n? \"\xE9\"\n? \0\"b\"\n? 4\n\x1A", 24);
    QTest::newRow("Latin-1 with a NUL in line 3") << "nul.prg" << latin << "the control byte 0x00 at byte 14";
    QTest::newRow("a lone carriage return") << "cr.prg" << QByteArray("? 1\r? 2\n")
                                            << "a carriage return without a line feed at byte 3";
}

void SourceFilesTest::unkeepableFileOpensReadOnly()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = writeFile(name, bytes);
    StreamCapture err(StreamCapture::Stderr);
    QVERIFY(m_page->openFile(path));
    QVERIFY2(err.text().contains(QStringLiteral("[Warning]\nRead-only: the file holds ") + reason), qPrintable(err.text()));
    QVERIFY(editor()->isReadOnly());
    // Every byte is shown, none cut at a NUL.
    QCOMPARE(editor()->sourceText().size(), bytes.size() - bytes.count("\r\n"));
    // Changed by a program, not the user: still nothing goes back to the file.
    editor()->setPlainText(QStringLiteral("replaced"));
    editor()->document()->setModified(true);
    scriptAnswers({QStringLiteral("Yes")});
    pressSave();
    genv.editor_saveb->setChecked(true);
    // False, unlike for an unedited file: the text in the editor is not what is on disk, so the
    // run must not go ahead.
    QVERIFY(!saveOpenFileBeforeRun());
    // Save As is refused as well, even to a new name, so this answer must not produce a file.
    scriptAnswers({m_files->filePath(QStringLiteral("copy.prg"))});
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(readFile(path), bytes);
    QVERIFY(!QFile::exists(m_files->filePath(QStringLiteral("copy.prg"))));
    QVERIFY(err.text().contains(QStringLiteral("Error during saving file")));
}

void SourceFilesTest::overlongLineOpensReadOnly_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("readOnly");
    // The two rows sit on either side of the limit: 10,000 characters can still be edited, one
    // more cannot.
    QTest::newRow("10,000 characters are edited") << 10000 << false;
    QTest::newRow("10,001 characters are shown read-only") << 10001 << true;
}

void SourceFilesTest::overlongLineOpensReadOnly()
{
    QFETCH(int, length);
    QFETCH(bool, readOnly);
    const QByteArray bytes = "? 1\n" + QByteArray(length, 'x') + "\n? 3\n";
    const QString path = writeFile(QStringLiteral("long.prg"), bytes);
    StreamCapture err(StreamCapture::Stderr);
    QVERIFY(m_page->openFile(path));
    QCOMPARE(editor()->isReadOnly(), readOnly);
    // Wrapped, so the line can be read without scrolling sideways.
    QCOMPARE(editor()->lineWrapMode(), readOnly ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    const QString note = QStringLiteral("Read-only: line 2 has %1 characters, too long for comfortable editing.").arg(length);
    QCOMPARE(err.text().contains(note), readOnly);
    QCOMPARE(editor()->note() == note, readOnly);
    // The cursor is at the start of the file after opening, so an editable file gains a "z" in
    // front. A read-only one ignores the key and stays unmodified.
    QTest::keyClick(editor(), Qt::Key_Z);
    QCOMPARE(editor()->document()->isModified(), !readOnly);
    scriptAnswers({QStringLiteral("Yes")});
    pressSave();
    QCOMPARE(readFile(path), readOnly ? bytes : "z" + bytes);
}

void SourceFilesTest::characterTheEncodingCannotHoldWritesNothing()
{
    const QByteArray latin("? \"\xE9t\xE9\"\n? 2\n");
    const QString path = writeFile(QStringLiteral("latin.prg"), latin);
    QVERIFY(m_page->openFile(path));
    QTextCursor c(editor()->document()->findBlockByNumber(1));
    // The euro sign lies beyond U+00FF, where Latin-1 ends, so the file's encoding has no byte for
    // it.
    c.insertText(QStringLiteral("\u20AC"));
    scriptAnswers({QStringLiteral("Yes")});
    StreamCapture err(StreamCapture::Stderr);
    pressSave();
    QVERIFY2(err.text().contains(QStringLiteral("cannot hold the character U+20AC in line 2")), qPrintable(err.text()));
    // The save is refused as a whole: no substitute character and no partly written file. The
    // document stays modified, so the edit still counts as unsaved.
    QCOMPARE(readFile(path), latin);
    QVERIFY(editor()->document()->isModified());
}

void SourceFilesTest::saveAsMovesTheEditorToTheNewFile()
{
    const QByteArray crlf("? 1\r\n");
    const QString first = writeFile(QStringLiteral("first.prg"), crlf);
    const QString second = m_files->filePath(QStringLiteral("second.prg"));
    QVERIFY(m_page->openFile(first));
    // textCursor() returns a copy of the cursor, but inserting through it still changes the
    // document.
    editor()->textCursor().insertText(QStringLiteral("* "));
    scriptAnswers({second});
    // Ctrl+S in the editor is Save As, and the scripted answer is the new file's path. The CR LF
    // of the first file carries over to the second.
    QTest::keyClick(editor(), Qt::Key_S, Qt::ControlModifier);
    QCOMPARE(readFile(second), QByteArray("* ? 1\r\n"));
    // The object name holds the path of the open file, so it has to follow the move. The tab shows
    // the name without its extension.
    QCOMPARE(editor()->objectName(), second);
    QCOMPARE(m_page->tabs_editor->tabText(0), QStringLiteral("second"));
    // The next save, and the run button's, go to the new file only.
    editor()->textCursor().insertText(QStringLiteral("* "));
    scriptAnswers({QStringLiteral("Yes")});
    pressSave();
    QCOMPARE(readFile(second), QByteArray("* * ? 1\r\n"));
    QCOMPARE(readFile(first), crlf);
}

void SourceFilesTest::modifiedMarkOnTheTab()
{
    const QString path = writeFile(QStringLiteral("mark.prg"), "? 1\n");
    QVERIFY(m_page->openFile(path));
    QCOMPARE(m_page->tabs_editor->tabText(0), QStringLiteral("mark"));
    QTest::keyClick(editor(), Qt::Key_X);
    // The star follows the document's modified state: one typed key sets it, and a successful save
    // removes it.
    QCOMPARE(m_page->tabs_editor->tabText(0), QStringLiteral("mark*"));
    scriptAnswers({QStringLiteral("Yes")});
    pressSave();
    QCOMPARE(m_page->tabs_editor->tabText(0), QStringLiteral("mark"));
    QCOMPARE(readFile(path), QByteArray("x? 1\n"));
}

void SourceFilesTest::outsideChangeIsOffered_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<bool>("byRename"); // as editors save: a new file renamed over the old
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("modified");
    QTest::newRow("Yes reloads") << false << false << "Yes" << "? 1\n? 2\n" << false;
    // After No the text no longer matches the disk, so the document counts as modified although
    // the user typed nothing.
    QTest::newRow("No keeps the editor's text, now unsaved") << false << false << "No" << "? 1\n" << true;
    QTest::newRow("edits are kept unless the user says Yes") << true << false << "No" << "x? 1\n" << true;
    QTest::newRow("Yes drops the edits for the file's text") << true << false << "Yes" << "? 1\n? 2\n" << false;
    QTest::newRow("a file renamed over it is seen too") << false << true << "Yes" << "? 1\n? 2\n" << false;
}

void SourceFilesTest::outsideChangeIsOffered()
{
    QFETCH(bool, edited);
    QFETCH(bool, byRename);
    QFETCH(QString, answer);
    QFETCH(QString, text);
    QFETCH(bool, modified);
    const QString path = writeFile(QStringLiteral("watched.prg"), "? 1\n");
    QVERIFY(m_page->openFile(path));
    if (edited)
        QTest::keyClick(editor(), Qt::Key_X);
    // Set before the file changes, because the question comes up later, while the test waits in
    // the event loop.
    scriptAnswers({answer});
    StreamCapture err(StreamCapture::Stderr);
    if (byRename) {
        const QString next = writeFile(QStringLiteral("watched.prg.new"), "? 1\n? 2\n");
        // std::rename replaces an existing target on POSIX systems, whereas QFile::rename refuses
        // to when the target exists.
        QCOMPARE(std::rename(QFile::encodeName(next).constData(), QFile::encodeName(path).constData()), 0);
    } else {
        // The block closes the file at its end, so the appended line is flushed to disk before the
        // wait begins.
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write("? 2\n");
    }
    // Change notices arrive through the event loop, so the check is repeated while events are
    // processed until it holds or times out.
    QTRY_VERIFY2(err.text().contains(QStringLiteral("The file was changed by another program")), qPrintable(err.text()));
    // The warning about losing work belongs to the edited rows. With no edits, a reload costs the
    // user nothing.
    QCOMPARE(err.text().contains(QStringLiteral("would be lost")), edited);
    QCOMPARE(editor()->sourceText(), text);
    QCOMPARE(editor()->document()->isModified(), modified);
    // Asked once for one change.
    QTest::qWait(200);
    QCOMPARE(err.text().count(QStringLiteral("changed by another program")), 1);
    // Neither answer writes to the file: after No the other program's text is still on disk and
    // the editor's text stays in memory.
    QCOMPARE(readFile(path), QByteArray("? 1\n? 2\n"));
}

void SourceFilesTest::fileRemovedAndMadeAgainIsSeen()
{
    const QString path = writeFile(QStringLiteral("gone.prg"), "? 1\n");
    QVERIFY(m_page->openFile(path));
    StreamCapture err(StreamCapture::Stderr);
    QVERIFY(QFile::remove(path));
    QTRY_VERIFY2(err.text().contains(QStringLiteral("removed or renamed by another program")), qPrintable(err.text()));
    // With the file gone, the editor's text has no saved counterpart, so it counts as modified
    // without any typing.
    QVERIFY(editor()->document()->isModified());
    // Scripted after the removal has been reported, so this answer is there for the reload
    // question that the new file brings up.
    scriptAnswers({QStringLiteral("Yes")});
    writeFile(QStringLiteral("gone.prg"), "? 9\n");
    QTRY_VERIFY2(err.text().contains(QStringLiteral("The file was changed by another program")), qPrintable(err.text()));
    QCOMPARE(editor()->sourceText(), QStringLiteral("? 9\n"));
    QVERIFY(!editor()->document()->isModified());
}

void SourceFilesTest::saveOverAnOutsideChangeAsks_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("No keeps the other program's text") << "No" << QByteArray("outside\n");
    QTest::newRow("Yes writes the editor's text") << "Yes" << QByteArray("x? 1\n");
}

void SourceFilesTest::saveOverAnOutsideChangeAsks()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, after);
    const QString path = writeFile(QStringLiteral("raced.prg"), "? 1\n");
    QVERIFY(m_page->openFile(path));
    // An edit is needed first, since saving an unmodified document writes nothing and would not
    // reach the second question.
    QTest::keyClick(editor(), Qt::Key_X);
    // Written behind the editor's back, saved before the watcher reports it.
    writeFile(QStringLiteral("raced.prg"), "outside\n");
    // Two questions come in turn: the first Yes confirms the save itself, and the row's answer
    // then decides whether the other program's text is overwritten.
    scriptAnswers({QStringLiteral("Yes"), answer});
    StreamCapture err(StreamCapture::Stderr);
    pressSave();
    QVERIFY2(err.text().contains(QStringLiteral("changed by another program since it was read")), qPrintable(err.text()));
    QCOMPARE(readFile(path), after);
    // Yes leaves the editor and the file equal. No keeps the edit in the editor as unsaved work.
    QCOMPARE(editor()->document()->isModified(), answer == QLatin1String("No"));
}

// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header. Without it the class would lack its meta-object code.
KESTROM_QTEST_MAIN(SourceFilesTest)
#include "sourcefiles_test.moc"

// The code editor (number column, bookmarks, current-line band, keys) and the
// editors page (open, save, run, the translate view) driven headless through
// the batch seam, up to a dBase program run from F2 into the console.
#include <support/widgettestsupport.h>

#include <editors/applicationeditorspage.h>
#include <editors/editorspages.h>
#include <editors/editortextedit.h>
#include <editors/editortranslate.h>
#include <editors/findbar.h>
#include <editors/linenumberarea.h>
#include <editors/sourcecodeeditorbase.h>
#include <editors/sourcerun.h>

#include <startup/genv.h>
#include <startup/guifileopeners.h>
#include <startup/headermode.h>
#include <widgets/editorcheckheadermode.h>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>

#include <limits>
#include <memory>

// Builds a window with a dBase page and a Pascal page afresh before each test and deletes it
// afterwards; tests of the bare editor ignore both pages and make an EditorTextEdit of their own.
// Page tests write a fixture into a temporary directory, open it through a page, act by key, menu
// entry or radio button, and then compare captured console text, widget state and the bytes on
// disk. The pages share the open editor through genv, so opening a file on one page takes the
// editor away from the other. Answers to dialogs must be queued with scriptAnswers before the
// action that asks for them.
class EditorsTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void numberColumnWidth_data();
    void numberColumnWidth();
    void bookmarks_data();
    void bookmarks();
    void currentLineBand();
    void find_data();
    void find();
    void goToLine_data();
    void goToLine();
    void keys_data();
    void keys();
    void highlighterByType_data();
    void highlighterByType();
    void deferredColoursMatchAFullPass_data();
    void deferredColoursMatchAFullPass();
    void coloursMatchTheToolkitsOwnPass_data();
    void coloursMatchTheToolkitsOwnPass();
    void latinFileSaidOnceFromMainEditor();

    void openDialogRefusals_data();
    void openDialogRefusals();
    void openShowsOnlyTheMainEditor();
    void openAsksBeforeDroppingEdits_data();
    void openAsksBeforeDroppingEdits();
    void openOnAnotherPageRemovesOldTab();
    void radiosShowOnePane();
    void panesReadTheFileWhenFirstShown();
    void save_data();
    void save();
    void runWritesOnlyEditedText_data();
    void runWritesOnlyEditedText();
    void failedSaveBeforeRunTranslatesNothing_data();
    void failedSaveBeforeRunTranslatesNothing();
    void loadedTextGoesToTheOpenedFileOnF2();
    void noEditorWarns();
    void dBaseProgramRunsIntoConsoleOnF2();
    void commandLineFilesOpenOnTheirPages();

private:
    // Writes the bytes without any text conversion, so Latin-1 fixtures and line ends reach the
    // disk exactly as given, and returns the full path for openFile.
    QString writeFile(const QString &name, const QByteArray &bytes);
    QByteArray readFile(const QString &path);
    // Looks the editor up in genv on every call, because opening another file or deleting the
    // window changes it. The result is null while no file is open, so a test must open one before
    // using it.
    EditorTextEdit *mainEditor() const { return qobject_cast<EditorTextEdit *>(genv.editor.obj_1.data()); }

    QTemporaryDir m_dir; // the program directory of the run (cache files)
    // Replaced before every test row, so a file left by one row cannot be counted or opened by the
    // next. save() depends on this when it counts the directory's files.
    std::unique_ptr<QTemporaryDir> m_files; // one test's sources
    // Parent of both tab widgets, so deleting it deletes them as well.
    QWidget *m_window = nullptr;
    QWidget *m_tabA = nullptr;
    QWidget *m_tabB = nullptr;
    ApplicationEditorsPage *m_dbase = nullptr;
    ApplicationEditorsPage *m_pascal = nullptr;
    // The value of genv.v__app__internal__ from before the run, put back when the last test is
    // done.
    QString m_savedInternal;
};

void EditorsTest::initTestCase()
{
    installTestCatalogue({});
    QVERIFY(m_dir.isValid());
    // The old value has to be kept before the next line overwrites it with the temporary
    // directory.
    m_savedInternal = genv.v__app__internal__;
    genv.v__app__internal__ = m_dir.path();
    registerEditorCheckHeaderMode();
}

void EditorsTest::cleanupTestCase()
{
    setHeaderModeSource(nullptr);
    genv.v__app__internal__ = m_savedInternal;
}

// Runs before each data row, not just once per test function, so rows share neither widgets nor
// files.
void EditorsTest::init()
{
    // Clears answers first, so that a dialog in this row cannot be given one that belonged to an
    // earlier row.
    scriptAnswers({});
    // The assignment destroys the previous QTemporaryDir, which removes its directory and the
    // files in it.
    m_files = std::make_unique<QTemporaryDir>();
    QVERIFY(m_files->isValid());
    m_window = new QWidget;
    m_tabA = new QWidget(m_window);
    m_tabB = new QWidget(m_window);
    // Neither page has a file open yet, so mainEditor() is null until a test calls openFile.
    m_dbase = new ApplicationEditorsPage(m_window, m_tabA, QStringLiteral("dbase"));
    m_pascal = new ApplicationEditorsPage(m_window, m_tabB, QStringLiteral("pascal"));
}

// Deletes the window first and then checks that the shared pointers in genv became null by
// themselves. A pointer still set here would let the next test work on a dead editor.
void EditorsTest::cleanup()
{
    delete m_window;
    scriptAnswers({});
    QVERIFY(!genv.editor.obj_1);
    QVERIFY(!genv.editor_check);
}

QString EditorsTest::writeFile(const QString &name, const QByteArray &bytes)
{
    const QString path = m_files->filePath(name);
    QFile f(path);
    // A function that returns a value cannot use QVERIFY, which leaves with a bare return, so a
    // failed or short write ends the whole run through qFatal. The QFile closes itself on return,
    // so the bytes are flushed before the caller opens the path.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// A file that cannot be opened gives the text "<unreadable>" instead of an empty array, so a
// missing file or a folder in its place is not mistaken for an empty file in a comparison.
QByteArray EditorsTest::readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void EditorsTest::numberColumnWidth_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("digits");
    // Joining no lines gives an empty string, yet a text document still holds one block, so the
    // column has to fit the number 1.
    QTest::newRow("empty document counts as one line") << 0 << 1;
    // 99 and 100 sit on either side of the step from two digits to three, where an error of one in
    // counting lines would show.
    QTest::newRow("99 lines need two digits") << 99 << 2;
    QTest::newRow("100 lines need three digits") << 100 << 3;
}

// Checks the column's width by formula, then the text's offset against a second editor that has a
// single line.
void EditorsTest::numberColumnWidth()
{
    QFETCH(int, lines);
    QFETCH(int, digits);
    EditorTextEdit editor(nullptr, m_dir.filePath(QStringLiteral("none.txt")), QStringLiteral("java"));
    QStringList text;
    for (int i = 0; i < lines; ++i)
        text << QStringLiteral("x");
    editor.setPlainText(text.join(QLatin1Char('\n')));
    editor.resize(400, 300);
    editor.show();
    // The geometry compared below is read once the window is exposed, so that resizing and layout
    // have taken place.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const int advance = editor.fontMetrics().horizontalAdvance(QLatin1Char('9'));
    // The width is 3 pixels, one advance of the digit 9 per digit, and 20 pixels more. With an
    // advance of 8, 100 lines give 3 + 3 * 8 + 20 = 47.
    const int width = 3 + digits * advance + 20;
    QCOMPARE(editor.lineNumberAreaWidth(), width);
    QCOMPARE(editor.lineNumberArea->width(), width);
    // The text moves right with the column: one more digit, one more advance.
    EditorTextEdit oneLine(nullptr, QString(), QStringLiteral("java"));
    oneLine.resize(400, 300);
    oneLine.show();
    QVERIFY(QTest::qWaitForWindowExposed(&oneLine));
    // Subtracting the one-line editor's offset cancels the fixed parts of the width and the frame.
    // For 100 lines the difference is (3 - 1) * advance, and for the empty document it is 0.
    QCOMPARE(editor.viewport()->geometry().left() - oneLine.viewport()->geometry().left(), (digits - 1) * advance);
    // A 9-pixel gap between the column and the text.
    QCOMPARE(editor.viewport()->geometry().left(), editor.contentsRect().left() + width + 9);
}

// Lines count from 0 here, as blocks do. The value -1 stands for a click below the last line.
void EditorsTest::bookmarks_data()
{
    QTest::addColumn<QVector<int>>("clickedLines");
    QTest::addColumn<QVector<int>>("expected");
    QTest::newRow("a click marks its line") << QVector<int>{1} << QVector<int>{1};
    QTest::newRow("a second click clears it") << QVector<int>{1, 1} << QVector<int>{};
    QTest::newRow("lines are marked apart") << QVector<int>{0, 2} << QVector<int>{0, 2};
    QTest::newRow("below the last line marks nothing") << QVector<int>{-1} << QVector<int>{};
}

void EditorsTest::bookmarks()
{
    QFETCH(QVector<int>, clickedLines);
    QFETCH(QVector<int>, expected);
    EditorTextEdit editor(nullptr, QString(), QStringLiteral("java"));
    editor.setPlainText(QStringLiteral("one\ntwo\nthree"));
    editor.resize(400, 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const int lineHeight = editor.fontMetrics().height();
    // Turns a line into a y position from the cursor's rectangle. For -1 it takes the last line,
    // block 2, and goes three line heights below its bottom edge, which lies under the text. The
    // result is used for both the viewport and the number column, so it relies on their top edges
    // being level.
    const auto yOf = [&](int line) {
        const QTextBlock block = editor.document()->findBlockByNumber(line < 0 ? 2 : line);
        const QRect r = editor.cursorRect(QTextCursor(block));
        return line < 0 ? r.bottom() + 3 * lineHeight : r.center().y();
    };
    // Clicks that place the cursor in the text mark nothing.
    for (int line : clickedLines)
        QTest::mouseClick(editor.viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(30, yOf(line)));
    QVERIFY(editor.bookmarks.isEmpty());
    // The number column sets and clears them.
    for (int line : clickedLines)
        QTest::mouseClick(editor.lineNumberArea, Qt::LeftButton, Qt::NoModifier, QPoint(5, yOf(line)));
    // The values are sorted before the comparison, so the test does not depend on the order in
    // which the bookmarks are stored or were clicked.
    QList<int> marked = editor.bookmarks.values();
    std::sort(marked.begin(), marked.end());
    QCOMPARE(QVector<int>(marked.begin(), marked.end()), expected);
    // And Ctrl+B on the cursor's line.
    QTextCursor c = editor.textCursor();
    c.setPosition(editor.document()->findBlockByNumber(1).position());
    editor.setTextCursor(c);
    QTest::keyClick(&editor, Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(editor.bookmarks.contains(1), !expected.contains(1));
    // The shortcut must be consumed as a command and put no character into the text.
    QCOMPARE(editor.toPlainText(), QStringLiteral("one\ntwo\nthree"));
}

void EditorsTest::currentLineBand()
{
    EditorTextEdit editor(nullptr, QString(), QStringLiteral("java"));
    editor.setPlainText(QStringLiteral("one\ntwo\nthree"));
    QTextCursor c = editor.textCursor();
    c.setPosition(editor.document()->findBlockByNumber(1).position() + 1);
    editor.setTextCursor(c);
    const auto band = editor.extraSelections();
    QCOMPARE(band.size(), 1);
    QCOMPARE(band.first().format.background().color(), QColor(255, 255, 153));
    QVERIFY(band.first().format.property(QTextFormat::FullWidthSelection).toBool());
    QCOMPARE(band.first().cursor.block().blockNumber(), 1);
    editor.setReadOnly(true);
    // Called by hand because no cursor move follows the switch to read-only. A read-only editor
    // must end with no band, and the old one has to be removed.
    editor.highlightCurrentLine();
    QVERIFY(editor.extraSelections().isEmpty());
}

// In the text "cat CAT\nconcat\ncat" the matches begin at 0, 4, 11 and 15. Matching case drops 4,
// the capitals, and whole words drops 11, the end of "concat". The forward rows end in 0 again
// because the search wraps.
void EditorsTest::find_data()
{
    QTest::addColumn<QString>("needle");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<bool>("wholeWords");
    QTest::addColumn<bool>("backwards");
    QTest::addColumn<QVector<int>>("starts"); // selection start after each search; -1: nothing found
    const QString tail = QStringLiteral("cat");
    QTest::newRow("next, around the end") << tail << false << false << false << QVector<int>{0, 4, 11, 15, 0};
    // The cursor starts at 0 with nothing before it, so the first backward search already wraps,
    // to 15. The fifth search wraps a second time.
    QTest::newRow("previous, around the start") << tail << false << false << true << QVector<int>{15, 11, 4, 0, 15};
    QTest::newRow("match case") << tail << true << false << false << QVector<int>{0, 11, 15, 0};
    QTest::newRow("whole words") << tail << false << true << false << QVector<int>{0, 4, 15, 0};
    QTest::newRow("nothing to find") << QStringLiteral("dog") << false << false << false << QVector<int>{-1};
}

// Drives the bar as a user would, by Ctrl+F, typing and Return, with Shift+Return for the previous
// match.
void EditorsTest::find()
{
    QFETCH(QString, needle);
    QFETCH(bool, matchCase);
    QFETCH(bool, wholeWords);
    QFETCH(bool, backwards);
    QFETCH(QVector<int>, starts);
    EditorTextEdit editor(nullptr, QString(), QStringLiteral("java"));
    editor.setPlainText(QStringLiteral("cat CAT\nconcat\ncat"));
    editor.resize(600, 300);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTest::keyClick(&editor, Qt::Key_F, Qt::ControlModifier);
    FindBar *bar = editor.findBar();
    QVERIFY(bar->isVisible());
    QVERIFY(bar->field->hasFocus());
    // The first Return is expected to find the match at 0, so typing the needle must not step past
    // it.
    QTest::keyClicks(bar->field, needle);
    bar->matchCase->setChecked(matchCase);
    bar->wholeWords->setChecked(wholeWords);
    for (int start : starts) {
        QTest::keyClick(bar->field, Qt::Key_Return, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        if (start < 0) {
            // A failed search must leave no selection behind, besides saying so in the bar.
            QVERIFY(!editor.textCursor().hasSelection());
            QCOMPARE(bar->status->text(), QStringLiteral("Not found"));
        } else {
            QCOMPARE(editor.textCursor().selectionStart(), start);
            // The match is lowered before the comparison because a search that ignores case also
            // selects "CAT", while the needle is in small letters.
            QCOMPARE(editor.textCursor().selectedText().toLower(), needle);
        }
    }
    // Escape puts the bar away and the text is as it was.
    QTest::keyClick(bar->field, Qt::Key_Escape);
    QVERIFY(!bar->isVisible());
    QCOMPARE(editor.toPlainText(), QStringLiteral("cat CAT\nconcat\ncat"));
}

// The answer counts from 1 and the cursor's block from 0, so "3" leads to block 2. The cursor
// starts in block 0, which is therefore also where a refused or cancelled answer must leave it. An
// empty answer stands for cancelling.
void EditorsTest::goToLine_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("line"); // the cursor's block afterwards
    QTest::addColumn<QString>("message");
    QTest::newRow("a line of the text") << "3" << 2 << "";
    QTest::newRow("past the last line") << "99" << 0 << "There is no line 99; the text has 4 lines.";
    QTest::newRow("not a number") << "x" << 0 << "There is no line x";
    QTest::newRow("cancelled") << "" << 0 << "";
}

// The capture has to be in place before the key is sent, because the dialog's text goes to stderr
// during that call.
void EditorsTest::goToLine()
{
    QFETCH(QString, answer);
    QFETCH(int, line);
    QFETCH(QString, message);
    EditorTextEdit editor(nullptr, QString(), QStringLiteral("java"));
    editor.setPlainText(QStringLiteral("a\nb\nc\nd"));
    scriptAnswers({answer});
    StreamCapture err(StreamCapture::Stderr);
    QTest::keyClick(&editor, Qt::Key_G, Qt::ControlModifier);
    QVERIFY2(err.text().contains(QStringLiteral("[Go to Line]")), qPrintable(err.text()));
    // Every text contains the empty string, so rows without a message check only the dialog's
    // title and the cursor.
    QVERIFY2(err.text().contains(message), qPrintable(err.text()));
    QCOMPARE(editor.textCursor().blockNumber(), line);
    QCOMPARE(editor.toPlainText(), QStringLiteral("a\nb\nc\nd"));
}

// The action column names the effect expected: "run" writes the file, the two titles name a
// dialog, "typed" adds a letter, and "ordinary" changes neither text nor file and opens neither
// dialog.
void EditorsTest::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("answers");
    QTest::newRow("F2 saves and translates") << int(Qt::Key_F2) << int(Qt::NoModifier) << "run" << QStringList();
    QTest::newRow("F2 with Shift and Control too") << int(Qt::Key_F2) << int(Qt::ShiftModifier | Qt::ControlModifier)
                                                   << "run" << QStringList();
    // The single empty answer cancels the file chooser, so the dialog is seen but no file is
    // written.
    QTest::newRow("Ctrl+S saves as") << int(Qt::Key_S) << int(Qt::ControlModifier) << "Save Text"
                                     << QStringList{QString()};
    // Yes to dropping the edits, then the chooser is cancelled.
    QTest::newRow("Ctrl+O loads") << int(Qt::Key_O) << int(Qt::ControlModifier) << "Load Text"
                                  << QStringList{QStringLiteral("Yes"), QString()};
    QTest::newRow("Ctrl+Shift+S is typing") << int(Qt::Key_S) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                            << "ordinary" << QStringList();
    QTest::newRow("Ctrl+Shift+O is typing") << int(Qt::Key_O) << int(Qt::ControlModifier | Qt::ShiftModifier)
                                            << "ordinary" << QStringList();
    QTest::newRow("a plain letter is typing") << int(Qt::Key_Q) << int(Qt::NoModifier) << "typed" << QStringList();
}

// Sends one key to an edited editor and works out what happened from three traces: the file's
// bytes, the dialogs on stderr and the text. Each trace is compared in both directions, so a key
// that does too much fails as well.
void EditorsTest::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, action);
    QFETCH(QStringList, answers);
    const QString path = writeFile(QStringLiteral("keys.java"), "class A {}\n");
    QVERIFY(m_pascal->openFile(path));
    EditorTextEdit *editor = mainEditor();
    // Edited, so F2 has something to write; a java editor translates nothing.
    editor->setPlainText(QStringLiteral("class B {}\n"));
    // setPlainText clears the document's modified flag, so the flag has to be set after it.
    // Without it F2 would see unchanged text and write nothing.
    editor->document()->setModified(true);
    // The file was opened on the Pascal page, so the type has to be changed after opening.
    editor->edit_type = QStringLiteral("java");
    scriptAnswers(answers);
    StreamCapture err(StreamCapture::Stderr);
    QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    const QString dialogs = err.text();
    // The file still holds "class A {}" unless the key saved it, so finding class B on disk proves
    // that the run path was taken.
    const bool ran = readFile(path) == "class B {}\n";
    QCOMPARE(ran, action == QLatin1String("run"));
    QCOMPARE(dialogs.contains(QStringLiteral("[Save Text]")), action == QLatin1String("Save Text"));
    QCOMPARE(dialogs.contains(QStringLiteral("[Load Text]")), action == QLatin1String("Load Text"));
    // setPlainText leaves the cursor at the start, so a typed q lands before "class".
    if (action == QLatin1String("typed"))
        QCOMPARE(editor->toPlainText(), QStringLiteral("qclass B {}\n"));
    else
        QCOMPARE(editor->toPlainText(), QStringLiteral("class B {}\n"));
}

void EditorsTest::highlighterByType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("comment");
    QTest::newRow("isoc") << "isoc" << "CppSyntaxHighlighter" << "// note";
    QTest::newRow("dbase") << "dbase" << "dBaseSyntaxHighlighter" << "&& note";
    QTest::newRow("pascal") << "pascal" << "PascalSyntaxHighlighter" << "{ note }";
    QTest::newRow("lisp") << "lisp" << "LispSyntaxHighlighter" << "; note";
    QTest::newRow("java has none") << "java" << "" << "";
    QTest::newRow("a translation pane has none") << "dbase.pas" << "" << "";
}

void EditorsTest::highlighterByType()
{
    QFETCH(QString, type);
    QFETCH(QString, className);
    QFETCH(QString, comment);
    EditorTextEdit editor(nullptr, QString(), type);
    // The class name comes from the object's own meta-object, so it shows the class really
    // created. A missing highlighter becomes an empty name, which is what the last two rows
    // expect.
    QCOMPARE(editor.highlighter ? QString::fromLatin1(editor.highlighter->metaObject()->className()) : QString(),
             className);
    if (!editor.highlighter)
        return;
    editor.setPlainText(comment);
    // The formats are read without letting the event loop run, so the first line has to be
    // coloured by the time setPlainText returns.
    const auto formats = editor.document()->firstBlock().layout()->formats();
    QVERIFY(!formats.isEmpty());
    QCOMPARE(formats.first().format.foreground().color(), QColor(0, 100, 0));
}

namespace {

// Every line's block state and coloured ranges, one line of text per line.
QString colours(const QTextDocument *document)
{
    // A line's entry is its state, a bar, and then start+length:colour/weight for each range. Two
    // characters from the start in QColor(0, 100, 0) read " 0+2:#006400/" followed by the weight.
    // The state is included because it carries an open comment into the next line, so a wrong
    // state counts even when the colours agree.
    QString out;
    for (QTextBlock b = document->firstBlock(); b.isValid(); b = b.next()) {
        out += QString::number(b.userState()) + QLatin1Char('|');
        for (const QTextLayout::FormatRange &r : b.layout()->formats())
            out += QStringLiteral(" %1+%2:%3/%4").arg(r.start).arg(r.length)
                       .arg(r.format.foreground().color().name()).arg(r.format.fontWeight());
        out += QLatin1Char('\n');
    }
    return out;
}

} // namespace

// Each source has a comment that runs over several lines, so a change at the top alters the
// colours further down. That is the case where deferred lines could keep stale colours.
void EditorsTest::deferredColoursMatchAFullPass_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("typed");  // at the start of line 1
    QTest::addColumn<int>("removed");    // characters at the start of line 2
    const QString dbase = QStringLiteral("? 1\n/* start IF\nIF x && inside\nENDIF */ DO WHILE\n** note\n"
                                         "/* one */ IF y\nRETURN\n/* open\nSET\n");
    const QString pascal = QStringLiteral("program p;\n(* a { b } c\nbegin { open\nstill } begin\nend.\n");
    QTest::newRow("dBase load") << "dbase" << dbase << "" << 0;
    QTest::newRow("dBase /* typed on line 1") << "dbase" << dbase << "/*" << 0;
    QTest::newRow("dBase opener removed") << "dbase" << dbase << "" << 2;
    QTest::newRow("Pascal load") << "pascal" << pascal << "" << 0;
    QTest::newRow("Pascal { typed on line 1") << "pascal" << pascal << "{" << 0;
    QTest::newRow("C++ opener removed") << "isoc" << QStringLiteral("int a;\n/* x\ny\nz */ w\nint b; // c\n")
                                        << "" << 2;
}

// Colours a text in small steps, after a load or after an edit, and compares the result with a
// second editor that colours the final text in one go.
void EditorsTest::deferredColoursMatchAFullPass()
{
    QFETCH(QString, type);
    QFETCH(QString, source);
    QFETCH(QString, typed);
    QFETCH(int, removed);
    // One line per event-loop turn: every later line waits for the pass.
    EditorTextEdit deferred(nullptr, QString(), type);
    // The budget has to be set before the text, because setPlainText already starts the colouring.
    deferred.highlighter->setBudgetPerTurn(0);
    deferred.setPlainText(source);
    const bool edited = !typed.isEmpty() || removed > 0;
    QStringList before;
    if (edited) {
        // The snapshot is taken only when the first load has been coloured to the end; otherwise
        // it would hold half-finished lines.
        QTRY_VERIFY(deferred.highlighter->isSettled());
        before = colours(deferred.document()).split(QLatin1Char('\n'));
        QTextCursor c(deferred.document());
        c.insertText(typed);
        c.movePosition(QTextCursor::NextBlock);
        // With removed at 0 the cursor does not move and nothing is selected, so the deletion does
        // nothing. Inserting an empty string does nothing either, so one sequence serves both
        // kinds of edit.
        c.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor, removed);
        c.removeSelectedText();
    }
    // The load or edit returns with the cascade cut short; the lines after
    // the edited one show their earlier colours until the pass reaches them.
    QVERIFY(!deferred.highlighter->isSettled());
    if (edited)
        QCOMPARE(colours(deferred.document()).split(QLatin1Char('\n')).mid(2), before.mid(2));
    // QTRY_VERIFY runs the event loop while it waits, which gives the deferred pass its turns.
    QTRY_VERIFY(deferred.highlighter->isSettled());

    // The reference is one pass however slow the machine: the default budget
    // would defer lines on a busy or instrumented run.
    EditorTextEdit full(nullptr, QString(), type);
    full.highlighter->setBudgetPerTurn(std::numeric_limits<int>::max());
    // Takes the text from the edited editor, so the reference starts from the same characters
    // without repeating the edit.
    full.setPlainText(deferred.toPlainText());
    QVERIFY(full.highlighter->isSettled());
    QCOMPARE(colours(deferred.document()), colours(full.document()));
}

void EditorsTest::coloursMatchTheToolkitsOwnPass_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("composing"); // input-method text on line 2
    const QString dbase = QStringLiteral("? 1 // a\n/* start IF\nIF x && inside\nENDIF */ DO WHILE ** x\n"
                                         "/* one */ IF y&&z//w\n.AND.AND. dodo\n/* open\nSET\n");
    const QString pascal = QStringLiteral("program p;\n(* a { b } c\nbegin { open\nstill } begin\nend. // x\n");
    QTest::newRow("dBase") << "dbase" << dbase << "";
    QTest::newRow("dBase while composing") << "dbase" << dbase << "IF";
    QTest::newRow("Pascal") << "pascal" << pascal << "";
    QTest::newRow("Pascal while composing") << "pascal" << pascal << "begin";
    QTest::newRow("C++") << "isoc" << QStringLiteral("int a; // b\n/* x\ny\nz */ w /* v */\n") << "";
    QTest::newRow("Lisp") << "lisp" << QStringLiteral("(defun f ()) ; x\n/* defun */ defun\n") << "";
}

// The lines are coloured straight into their layouts; the toolkit's own
// pass through highlightBlock() must find nothing to change.
void EditorsTest::coloursMatchTheToolkitsOwnPass()
{
    QFETCH(QString, type);
    QFETCH(QString, source);
    QFETCH(QString, composing);
    EditorTextEdit editor(nullptr, QString(), type);
    editor.setPlainText(source);
    QTRY_VERIFY(editor.highlighter->isSettled());
    if (!composing.isEmpty()) {
        QTextCursor c(editor.document()->findBlockByNumber(1));
        c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 3);
        editor.setTextCursor(c);
        // Composed text lives only in the line's layout and not in the document, so the ranges
        // after it have to be shifted by its length.
        QInputMethodEvent event(composing, {});
        QCoreApplication::sendEvent(&editor, &event);
        QTRY_VERIFY(editor.highlighter->isSettled());
        QCOMPARE(editor.document()->findBlockByNumber(1).layout()->preeditAreaText(), composing);
    }
    // The ranges and states are copied here because rehighlight() overwrites them in the layouts.
    QVector<QVector<QTextLayout::FormatRange>> ours;
    QVector<int> states;
    for (QTextBlock b = editor.document()->firstBlock(); b.isValid(); b = b.next()) {
        ours.append(b.layout()->formats());
        states.append(b.userState());
    }
    // Guards against an empty comparison: if no line had been coloured, two sets of nothing could
    // agree.
    QVERIFY(std::any_of(ours.begin(), ours.end(), [](const auto &f) { return !f.isEmpty(); }));
    editor.highlighter->rehighlight();
    int i = 0;
    for (QTextBlock b = editor.document()->firstBlock(); b.isValid(); b = b.next(), ++i) {
        // Start, length and format of every range must match, and in the same order, so a
        // different split of the same colours fails too.
        QVERIFY2(b.layout()->formats() == ours.at(i), qPrintable(QStringLiteral("line %1").arg(i + 1)));
        QCOMPARE(b.userState(), states.at(i));
    }
}

void EditorsTest::latinFileSaidOnceFromMainEditor()
{
    // The bytes FC and DF are not valid UTF-8 here, so the file has to be read as Latin-1, where
    // they are the two letters expected below.
    const QString path = writeFile(QStringLiteral("latin.prg"), "? \"Gr\xFC\xDF\"\n");
    StreamCapture err(StreamCapture::Stderr);
    QVERIFY(m_dbase->openFile(path));
    m_window->show();
    // Showing the second pane makes it read the same file. The notice must still appear once,
    // although both editors hold the decoded text.
    genv.editor.obj_2->show();
    QCOMPARE(err.text().count(QStringLiteral("latin 11111")), 1);
    QCOMPARE(mainEditor()->toPlainText(), QStringLiteral("? \"Gr\u00FC\u00DF\"\n"));
    QCOMPARE(qobject_cast<QPlainTextEdit *>(genv.editor.obj_2.data())->toPlainText(), mainEditor()->toPlainText());
}

// The name "." resolves to the temporary directory itself, so that row offers a folder where a
// file is needed.
void EditorsTest::openDialogRefusals_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::newRow("cancelled") << "" << "no source file given.";
    QTest::newRow("a name that does not exist") << "missing.prg" << "You selected a file, that can not be open.";
    QTest::newRow("a folder") << "." << "You selected a file, that can not be open.";
}

void EditorsTest::openDialogRefusals()
{
    QFETCH(QString, answer);
    QFETCH(QString, message);
    const QString first = writeFile(QStringLiteral("first.prg"), "? 1\n");
    QVERIFY(m_dbase->openFile(first));
    // An empty answer is passed on as it is, because filePath() would turn it into the directory's
    // path and the row would no longer mean cancelling.
    scriptAnswers({answer.isEmpty() ? answer : m_files->filePath(answer)});
    StreamCapture err(StreamCapture::Stderr);
    m_dbase->on_editor_menu_item_clicked(m_dbase->tabs_editor_menu->item(0));
    QVERIFY2(err.text().contains(message), qPrintable(err.text()));
    QCOMPARE(m_dbase->tabs_editor->count(), 1);
    // After a refusal the earlier file must still be the open one. The editor's object name holds
    // its path.
    QCOMPARE(mainEditor()->objectName(), first);
}

void EditorsTest::openShowsOnlyTheMainEditor()
{
    const QString first = writeFile(QStringLiteral("first.prg"), "? 1\n");
    const QString second = writeFile(QStringLiteral("second.prg"), "? 2\n");
    scriptAnswers({first, second});
    m_dbase->on_editor_menu_item_clicked(m_dbase->tabs_editor_menu->item(0));
    // The first file is unedited, so the second opening asks no question and the two queued
    // answers are enough. It has to reuse the single tab instead of adding another.
    m_dbase->on_editor_menu_item_clicked(m_dbase->tabs_editor_menu->item(0));
    QCOMPARE(m_dbase->tabs_editor->count(), 1);
    QCOMPARE(m_dbase->tabs_editor->tabText(0), QStringLiteral("second"));
    QCOMPARE(mainEditor()->objectName(), second);
    QCOMPARE(mainEditor()->toPlainText(), QStringLiteral("? 2\n"));
    QCOMPARE(m_dbase->focused_widget.data(), mainEditor());
    QVERIFY(genv.editor_check->isChecked());
    QVERIFY(genv.editor_saveb->isChecked());
    // isHidden() is used because the window is never shown: isVisible() would be false even for
    // the main editor.
    QVERIFY(genv.editor.obj_2->isHidden());
    QVERIFY(genv.editor.obj_3->isHidden());
    QVERIFY(!mainEditor()->isHidden());
    QCOMPARE(qobject_cast<EditorTextEdit *>(genv.editor.obj_3.data())->edit_type, QStringLiteral("dbase.cc"));
}

void EditorsTest::openAsksBeforeDroppingEdits_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("replaced");
    QTest::newRow("No keeps the edited text") << "No" << false;
    QTest::newRow("Yes opens the new file") << "Yes" << true;
}

void EditorsTest::openAsksBeforeDroppingEdits()
{
    QFETCH(QString, answer);
    QFETCH(bool, replaced);
    const QString first = writeFile(QStringLiteral("first.prg"), "? 1\n");
    const QString second = writeFile(QStringLiteral("second.prg"), "? 2\n");
    QVERIFY(m_dbase->openFile(first));
    // insertPlainText counts as an edit and sets the modified flag itself, unlike setPlainText, so
    // the question about unsaved changes will come.
    mainEditor()->insertPlainText(QStringLiteral("edited "));
    scriptAnswers({answer});
    StreamCapture err(StreamCapture::Stderr);
    QCOMPARE(m_dbase->openFile(second), replaced);
    QVERIFY(err.text().contains(QStringLiteral("unsaved changes")));
    QCOMPARE(mainEditor()->objectName(), replaced ? second : first);
    QCOMPARE(mainEditor()->toPlainText().startsWith(QLatin1String("edited ")), !replaced);
    // Neither answer writes the old file. Yes drops the edits, and No keeps them only in the
    // editor.
    QCOMPARE(readFile(first), QByteArray("? 1\n"));
}

// Opening on the Pascal page must also empty the dBase page, including its focused_widget, or a
// later save there could reach an editor that belongs to the other page.
void EditorsTest::openOnAnotherPageRemovesOldTab()
{
    const QString prg = writeFile(QStringLiteral("a.prg"), "? 1\n");
    const QString pas = writeFile(QStringLiteral("b.pas"), "program b; begin end.\n");
    QVERIFY(m_dbase->openFile(prg));
    QVERIFY(m_pascal->openFile(pas));
    QCOMPARE(m_dbase->tabs_editor->count(), 0);
    QVERIFY(!m_dbase->focused_widget);
    QCOMPARE(m_pascal->tabs_editor->count(), 1);
    QCOMPARE(mainEditor()->objectName(), pas);
    // The dBase page's save has no editor of its own any more.
    StreamCapture err(StreamCapture::Stderr);
    m_dbase->checkBeforeSave();
    QVERIFY(err.text().contains(QStringLiteral("no editor open - do nothing.")));
}

// The first radio shows the Pascal pane, the second the C++ pane and the third hides both. The
// panes come up empty, although the opened file has text.
void EditorsTest::radiosShowOnePane()
{
    QVERIFY(m_dbase->openFile(writeFile(QStringLiteral("r.prg"), "? 1\n")));
    auto *view = qobject_cast<EditorTranslate *>(genv.editor.rightBox.data());
    QVERIFY(view);
    QCOMPARE(view->width(), 220);
    auto *pascal = qobject_cast<QPlainTextEdit *>(genv.editor.obj_2.data());
    auto *cpp = qobject_cast<QPlainTextEdit *>(genv.editor.obj_3.data());
    view->radio1->setChecked(true);
    QVERIFY(!pascal->isHidden());
    QVERIFY(pascal->toPlainText().isEmpty());
    QVERIFY(cpp->isHidden());
    pascal->setPlainText(QStringLiteral("typed"));
    view->radio2->setChecked(true);
    QVERIFY(pascal->isHidden());
    QVERIFY(!cpp->isHidden());
    QVERIFY(cpp->toPlainText().isEmpty());
    view->radio3->setChecked(true);
    QVERIFY(pascal->isHidden());
    QVERIFY(cpp->isHidden());
    // Switching only hides a pane, so text typed into it survives two changes of radio.
    QCOMPARE(pascal->toPlainText(), QStringLiteral("typed"));
}

// A pane puts off reading the file until it becomes visible. Showing the window is not enough for
// the C++ pane, since it stays hidden until its own show().
void EditorsTest::panesReadTheFileWhenFirstShown()
{
    const QByteArray source = "? 1\n? 2\n";
    QVERIFY(m_dbase->openFile(writeFile(QStringLiteral("p.prg"), source)));
    auto *pascal = qobject_cast<EditorTextEdit *>(genv.editor.obj_2.data());
    auto *cpp = qobject_cast<EditorTextEdit *>(genv.editor.obj_3.data());
    QVERIFY(pascal->document()->isEmpty());
    m_window->show();
    QVERIFY(cpp->document()->isEmpty());
    cpp->show();
    QCOMPARE(cpp->toPlainText(), QString::fromLatin1(source));
    // Chosen as a translation target it is shown empty, without reading the file.
    qobject_cast<EditorTranslate *>(genv.editor.rightBox.data())->radio1->setChecked(true);
    QVERIFY(!pascal->isHidden());
    // Choosing the pane as a target has to cancel the waiting load, or the source text could still
    // arrive in a pane meant for the translation.
    QVERIFY(!pascal->hasPendingLoad());
    QVERIFY(pascal->document()->isEmpty());
}

// The removeFirst column deletes the file between opening and saving, so that row must end with an
// error and with no file.
void EditorsTest::save_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<bool>("removeFirst");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("message");
    QTest::newRow("Yes writes UTF-8") << "s.prg" << "Yes" << false << true << "";
    QTest::newRow("No leaves the file") << "s.prg" << "No" << false << false << "";
    QTest::newRow("a vanished file is not made again") << "s.prg" << "Yes" << true << false
                                                       << "Error: file could not be saved:";
    // The C++ literal holds one backslash. On Unix that is an ordinary character in a file name,
    // so it must not be turned into a slash, which would point into a folder named back.
    QTest::newRow("a backslash is part of the name") << "back\\slash.prg" << "Yes" << false << true << "";
}

// Saves through the menu's second entry, which asks for confirmation, and then looks at the bytes
// on disk.
void EditorsTest::save()
{
    QFETCH(QString, name);
    QFETCH(QString, answer);
    QFETCH(bool, removeFirst);
    QFETCH(bool, written);
    QFETCH(QString, message);
    const QString path = writeFile(name, "? 1\n");
    QVERIFY(m_dbase->openFile(path));
    // The letter U+00E4 tells the encodings apart: UTF-8 writes it as the two bytes C3 A4, Latin-1
    // as the single byte E4.
    mainEditor()->setPlainText(QStringLiteral("? \"\u00E4\"\n"));
    mainEditor()->document()->setModified(true);
    if (removeFirst)
        QVERIFY(QFile::remove(path));
    scriptAnswers({answer});
    StreamCapture err(StreamCapture::Stderr);
    m_dbase->on_editor_menu_item_clicked(m_dbase->tabs_editor_menu->item(1));
    QVERIFY(err.text().contains(QStringLiteral("[Confirmation]")));
    QVERIFY2(err.text().contains(message), qPrintable(err.text()));
    if (removeFirst)
        QVERIFY(!QFile::exists(path));
    else
        QCOMPARE(readFile(path), written ? QByteArray("? \"\xC3\xA4\"\n") : QByteArray("? 1\n"));
    // Nothing landed beside it under a slash-converted name.
    QCOMPARE(QDir(m_files->path()).entryList(QDir::Files).size(), removeFirst ? 0 : 1);
}

void EditorsTest::runWritesOnlyEditedText_data()
{
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("saveBeforeRun");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray latin("select * from t -- \xE9t\xE9\n");
    // Writing this file again as UTF-8 would turn each E9 into C3 A9, so equal bytes prove that
    // the run left the unchanged file alone.
    QTest::newRow("an unchanged Latin-1 file stays as it is") << false << true << latin;
    QTest::newRow("edited text is written") << true << true << QByteArray("edited\n");
    // The edit stays in the editor only, so the file keeps its Latin-1 bytes although the text was
    // modified.
    QTest::newRow("unchecked box writes nothing") << true << false << latin;
}

void EditorsTest::runWritesOnlyEditedText()
{
    QFETCH(bool, edit);
    QFETCH(bool, saveBeforeRun);
    QFETCH(QByteArray, expected);
    const QString path = writeFile(QStringLiteral("query.sql"), "select * from t -- \xE9t\xE9\n");
    auto *setup = new ApplicationEditorsPage(m_window, new QWidget(m_window), QStringLiteral("setup"));
    QVERIFY(setup->openFile(path));
    if (edit) {
        mainEditor()->setPlainText(QStringLiteral("edited\n"));
        mainEditor()->document()->setModified(true);
    }
    // Set after openFile, because the box is created or reset there and is checked once a file is
    // open.
    genv.editor_saveb->setChecked(saveBeforeRun);
    setup->runFile();
    QCOMPARE(readFile(path), expected);
}

void EditorsTest::failedSaveBeforeRunTranslatesNothing_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("run button") << false;
    QTest::newRow("F2") << true;
}

// Blocks the write and starts a run by both routes. The run must stop at the failed save, and not
// go on to translate text that was never stored.
void EditorsTest::failedSaveBeforeRunTranslatesNothing()
{
    QFETCH(bool, byKey);
    const QString path = writeFile(QStringLiteral("gone.prg"), "? 1\n");
    QVERIFY(m_dbase->openFile(path));
    mainEditor()->setPlainText(QStringLiteral("? 2\n"));
    mainEditor()->document()->setModified(true);
    // The file's place is taken by a folder: the write cannot succeed.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    // A marker value: if translation had begun it could replace this text, so finding it unchanged
    // at the end is one sign that it did not. The other two are the missing progress lines on
    // stderr and stdout.
    genv.text_code = QStringLiteral("stale");
    StreamCapture err(StreamCapture::Stderr);
    StreamCapture out(StreamCapture::Stdout);
    if (byKey)
        QTest::keyClick(mainEditor(), Qt::Key_F2);
    else
        m_dbase->runFile();
    QVERIFY2(err.text().contains(QStringLiteral("[Exception]")), qPrintable(err.text()));
    QVERIFY(!err.text().contains(QStringLiteral("dbase <---")));
    QVERIFY(!out.text().contains(QStringLiteral("end of data")));
    QCOMPARE(genv.text_code, QStringLiteral("stale"));
    // rmdir works only on an empty folder, so this also shows that the failed save put nothing
    // inside it.
    QVERIFY(QDir().rmdir(path));
}

// Ctrl+O brings in another file's text but keeps the path of the opened file, so F2 writes the
// loaded text over the opened file and leaves its source alone.
void EditorsTest::loadedTextGoesToTheOpenedFileOnF2()
{
    const QString opened = writeFile(QStringLiteral("opened.java"), "class A {}\n");
    const QString other = writeFile(QStringLiteral("other.java"), "class Other {}\n");
    QVERIFY(m_pascal->openFile(opened));
    mainEditor()->edit_type = QStringLiteral("java");
    // One answer is enough here. The text is unedited, so no question about dropping edits comes
    // before the chooser, unlike in keys().
    scriptAnswers({other});
    QTest::keyClick(mainEditor(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(mainEditor()->objectName(), opened);
    // A run writes only modified text, so this also requires that loading marks the document as
    // modified.
    QTest::keyClick(mainEditor(), Qt::Key_F2);
    QCOMPARE(readFile(opened), QByteArray("class Other {}\n"));
    QCOMPARE(readFile(other), QByteArray("class Other {}\n"));
}

void EditorsTest::noEditorWarns()
{
    StreamCapture err(StreamCapture::Stderr);
    // Both menu entries must warn and return when mainEditor() is null. The count of 2 shows that
    // each of them did so once.
    m_dbase->on_editor_menu_item_clicked(m_dbase->tabs_editor_menu->item(2));
    m_dbase->on_editor_menu_item_clicked(m_dbase->tabs_editor_menu->item(1));
    QCOMPARE(err.text().count(QStringLiteral("no editor open - do nothing.")), 2);
}

// Goes the whole way from source file to program output, and is the counterpart of the failed
// save: here the translation's progress line on stderr must appear and no exception may.
void EditorsTest::dBaseProgramRunsIntoConsoleOnF2()
{
    const QString path = writeFile(QStringLiteral("hello.prg"), "@ 2, 3 SAY \"Hello from F2\"\n");
    QVERIFY(m_dbase->openFile(path));
    StreamCapture err(StreamCapture::Stderr);
    StreamCapture out(StreamCapture::Stdout);
    QTest::keyClick(mainEditor(), Qt::Key_F2);
    // Read as soon as the key click returns, so the program has to have finished within that call.
    const QString screen = out.text();
    QVERIFY2(err.text().contains(QStringLiteral("dbase <---")), qPrintable(err.text()));
    QVERIFY2(screen.contains(QStringLiteral("--- console ---")), qPrintable(screen));
    QVERIFY2(screen.contains(QStringLiteral("Hello from F2")), qPrintable(screen));
    QVERIFY(!err.text().contains(QStringLiteral("[Exception]")));
    // A program without header turns the header mode off where the user sees it.
    QVERIFY(!genv.editor_check->isChecked());
}

// Gives the opener four files with a different fate each: the first is missing, the second opens,
// the third has no editor for its kind, and the fourth comes too late because one file is already
// open.
void EditorsTest::commandLineFilesOpenOnTheirPages()
{
    // These pages are installed for lookup by type through editorsPageFor, apart from the two that
    // init() made. Only dbase and isoc are installed, so asking for lisp at the end gives null.
    installEditorsPage(new QWidget(m_window), QStringLiteral("dbase"), m_window);
    installEditorsPage(new QWidget(m_window), QStringLiteral("isoc"), m_window);
    registerEditors();
    const QString missing = m_files->filePath(QStringLiteral("missing.prg"));
    const QString hpp = writeFile(QStringLiteral("first.hpp"), "int f();\n");
    const QString prg = writeFile(QStringLiteral("second.prg"), "? 1\n");
    const QString odd = writeFile(QStringLiteral("notes.xyz"), "x\n");
    StreamCapture err(StreamCapture::Stderr);
    openGuiFiles(nullptr, {missing, hpp, odd, prg});
    // Every file that is not opened is named.
    QVERIFY(err.text().contains(QStringLiteral("Error: file does not exists: ") + missing));
    QVERIFY(err.text().contains(QStringLiteral("No editor for this kind of file: ") + odd));
    QVERIFY2(err.text().contains(QStringLiteral("Not opened: ") + prg), qPrintable(err.text()));
    // One open file: the first that could be opened, on its page.
    QCOMPARE(mainEditor()->objectName(), hpp);
    QCOMPARE(editorsPageFor(QStringLiteral("isoc"))->tabs_editor->count(), 1);
    QCOMPARE(editorsPageFor(QStringLiteral("dbase"))->tabs_editor->count(), 0);
    QVERIFY(!editorsPageFor(QStringLiteral("lisp")));
}

KESTROM_QTEST_MAIN(EditorsTest)
#include "editors_test.moc"

/*
 * Edits one source file and keeps the text, the file on disk and the file's encoding in step.
 * Loading decodes the bytes, remembers their form for the save and decides whether the text is
 * read-only; saving encodes in that form, asks if the disk copy changed, writes, and then updates
 * the watcher and the modified flag. The object name is the path of the file the editor stands
 * for. A main editor loads at once and watches its file; a translation pane loads when first shown
 * and has no watcher, so m_file may be null.
 */
#include "editortextedit.h"

#include "findbar.h"
#include "linenumberarea.h"
#include "sourcecodeeditorbase.h"
#include "sourcefile.h"
#include "sourcerun.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/output.h>
#include <startup/safesave.h>
#include <startup/strictutf8.h>
#include <startup/unsavedquestion.h>
#include <startup/watchedfile.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace {

const char *const kFilter = "Text files (*.prg);;All Files (*)";

// Past this, every keystroke lays out the whole line again and typing stalls
// for a second or more.
constexpr int kComfortableLine = 10000;

// Returns an empty string when the text may be edited. Content that cannot be kept is reported
// before long lines, and in that case longLines stays false, so the wrap mode is not changed for
// it.
QString readOnlyNoteFor(const SourceText &source, bool *longLines)
{
    *longLines = false;
    if (!source.unkeepable.isEmpty())
        return QStringLiteral("Read-only: the file holds %1, which a text editor cannot keep; "
                              "it is never written back.").arg(source.unkeepable);
    int line = 1, start = 0;
    // Runs one step past the end so that a last line without a newline is measured too. For
    // "ab\ncd" the lengths are taken at i = 2 and i = 5, both 2.
    for (int i = 0; i <= source.text.size(); ++i) {
        if (i < source.text.size() && source.text.at(i) != QLatin1Char('\n'))
            continue;
        // A line of exactly 10000 characters is still editable; 10001 makes the file read-only.
        if (i - start > kComfortableLine) {
            *longLines = true;
            return QStringLiteral("Read-only: line %1 has %2 characters, too long for comfortable editing.")
                .arg(line).arg(i - start);
        }
        ++line;
        start = i + 1;
    }
    return QString();
}

} // namespace

// Ends early for a missing file, leaving an empty editor without a watcher.
EditorTextEdit::EditorTextEdit(QObject *page, const QString &fileName, const QString &editType, QWidget *parent)
    : QPlainTextEdit(parent), edit_type(editType), m_page(page)
{
    setStyleSheet(_("ScrollBarCSS"));
    setObjectName(fileName);
    setLineWrapMode(QPlainTextEdit::NoWrap);

    // Must exist before the signals are connected and the margins set, because
    // updateLineNumberArea() and resizeEvent() use it without a test.
    lineNumberArea = new LineNumberArea(this);
    highlighter = createHighlighter(edit_type, document());

    connect(this, &QPlainTextEdit::blockCountChanged, this, &EditorTextEdit::updateLineNumberAreaWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, &EditorTextEdit::updateLineNumberArea);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &EditorTextEdit::highlightCurrentLine);

    updateLineNumberAreaWidth(0);
    highlightCurrentLine();
    setFont(QFont(genv.v__app__font_edit, 12));

    if (!QFileInfo(fileName).isFile()) {
        printLine(QStringLiteral("Error: file does not exists: ") + fileName);
        return;
    }
    if (isMainEditor()) {
        m_file = new WatchedFile(this);
        connect(m_file, &WatchedFile::changedOutside, this, &EditorTextEdit::onChangedOutside);
    }
    // The panes start hidden; three copies of a large file cost the open dearly.
    if (isMainEditor())
        load_file(fileName);
    else
        m_pendingFile = fileName;
}

// Page keys themselves must therefore never contain a dot.
bool EditorTextEdit::isMainEditor() const
{
    // The translation panes carry the page key with ".pas" or ".cc".
    return !edit_type.contains(QLatin1Char('.'));
}

void EditorTextEdit::load_file(const QString &fileName)
{
    // Cleared before reading, so a pane whose load fails does not try again each time it is shown.
    m_pendingFile.clear();
    try {
        // Reading and decoding come before the form, note and text are replaced; if either throws,
        // the editor keeps what it had.
        const QByteArray bytes = readSourceBytes(fileName);
        const SourceText source = decodeSource(bytes);
        m_form = source.form;
        m_readOnlyNote = readOnlyNoteFor(source, &m_longLines);
        if (isMainEditor()) {
            // Still being built, the editor is no place for a box yet.
            QWidget *owner = isVisible() ? this : QApplication::activeWindow();
            if (!m_readOnlyNote.isEmpty())
                messageBox(owner, QMessageBox::Warning, QStringLiteral("Warning"), note() + QLatin1Char('\n') + fileName);
            else if (source.latin1())
                showInfo(QStringLiteral("latin 11111"));
        }
        // Wrapped, a very long line paints only its visible rows. Set before
        // the text goes in, so it is laid out once.
        if (isMainEditor())
            setLineWrapMode(m_longLines ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
        // Replaces the undo history and clears the modified flag, so a freshly loaded file counts
        // as unchanged.
        setPlainText(source.text);
        if (isMainEditor()) {
            setReadOnly(!m_readOnlyNote.isEmpty());
            // The band depends on the read-only state, which has just been set.
            highlightCurrentLine();
            // The watcher gets the very bytes that were decoded, so later comparisons are made
            // with what the editor shows. A path other than the editor's own is not watched.
            if (m_file && fileName == objectName())
                m_file->watch(fileName, bytes);
            emit noteChanged(note());
        }
    } catch (const KestromError &e) {
        // A pane's failure goes to the output only; the main editor's is put before the user.
        if (isMainEditor())
            showException(e.message());
        else
            printLine(e.message());
    }
}

// The raw text separates blocks with U+2029, which becomes a newline here. Line ends are plain
// "\n" at this point; m_form carries the file's own kind to the encoder.
QString EditorTextEdit::sourceText() const
{
    // toPlainText() would turn no-break spaces into blanks.
    QString text = document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

// The read-only reason takes the place of the form. Otherwise the text names encoding and line
// ends, for example "UTF-8 with BOM, CR LF".
QString EditorTextEdit::note() const
{
    if (!m_readOnlyNote.isEmpty())
        return m_readOnlyNote;
    QString out = m_form.encoding == SourceForm::Encoding::Latin1 ? QStringLiteral("ISO-8859-1")
                  : m_form.byteOrderMark                           ? QStringLiteral("UTF-8 with BOM")
                                                                   : QStringLiteral("UTF-8");
    out += m_form.crlf ? QStringLiteral(", CR LF") : QStringLiteral(", LF");
    if (m_form.mixedLineEnds)
        out += QStringLiteral(" (mixed line ends: a save writes them all so)");
    return out;
}

// True means the write may go ahead. Without a watcher there is nothing to compare, so no question
// is asked; the preselected answer is No.
bool EditorTextEdit::mayOverwriteChangedFile()
{
    if (!m_file || !m_file->changedOnDisk())
        return true;
    return messageBox(this, QMessageBox::Question, QStringLiteral("Confirmation"),
                      QStringLiteral("The file was changed by another program since it was read:\n") + objectName()
                          + QStringLiteral("\nWrite the editor's text over it?"),
                      QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
        == QMessageBox::Yes;
}

// Encoded first: a character the file's encoding cannot hold stops the save
// before any question or write. A file that cannot be kept is never written.
QByteArray EditorTextEdit::bytesToSave() const
{
    if (!m_readOnlyNote.isEmpty())
        throw ValueError(m_readOnlyNote);
    return encodeSource(sourceText(), m_form);
}

// Returns Unchanged or Declined without touching the file and throws when the text may not or
// cannot be written. The modified flag is cleared last, so after any exception the text still
// counts as unsaved.
EditorTextEdit::SaveResult EditorTextEdit::saveToFile()
{
    if (!m_readOnlyNote.isEmpty())
        throw ValueError(m_readOnlyNote);
    if (!document()->isModified())
        return SaveResult::Unchanged;
    const QByteArray bytes = bytesToSave();
    if (!mayOverwriteChangedFile())
        return SaveResult::Declined;
    safeSave(objectName(), bytes);
    // Tells the watcher about the new content, so that the editor's own save is not taken for a
    // change by another program.
    if (m_file)
        m_file->remember(bytes);
    document()->setModified(false);
    return SaveResult::Written;
}

void EditorTextEdit::onChangedOutside()
{
    // The boxes below run an event loop in which the signal can arrive again; the flag keeps a
    // second box from opening on top. Every way out after this point has to reset it.
    if (m_asking)
        return;
    m_asking = true;
    const QString path = objectName();
    if (!m_file->existsOnDisk()) {
        messageBox(this, QMessageBox::Warning, QStringLiteral("Warning"),
                   QStringLiteral("The file was removed or renamed by another program:\n") + path
                       + QStringLiteral("\nThe editor keeps its text."));
        // The editor now holds text that is in no file under this name, so it has to count as
        // unsaved.
        document()->setModified(true);
        m_asking = false;
        return;
    }
    QString question = QStringLiteral("The file was changed by another program:\n") + path
                       + QStringLiteral("\nReload it?");
    if (document()->isModified())
        question += QStringLiteral(" The changes made in the editor would be lost.");
    const bool reload = messageBox(this, QMessageBox::Question, QStringLiteral("Confirmation"), question,
                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
                        == QMessageBox::Yes;
    if (reload) {
        // Block numbers start at 0 and goToLine() counts from 1, hence the + 1 below. If the
        // reloaded file is shorter, goToLine() stops at its last line.
        const int line = textCursor().blockNumber();
        load_file(path);
        goToLine(line + 1);
    } else {
        // The text no longer matches the file: it is unsaved work now.
        document()->setModified(true);
    }
    m_asking = false;
}

int EditorTextEdit::lineNumberAreaWidth() const
{
    // Counts decimal digits by dividing: 250 lines go 250, 25, 2 and give 3 digits. An empty text
    // still gets room for one.
    int digits = 1;
    for (int max = qMax(1, blockCount()); max >= 10; max /= 10)
        ++digits;
    // The last 20 pixels are the bookmark strip at the column's left edge.
    return 3 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits + 20;
}

void EditorTextEdit::updateLineNumberAreaWidth(int)
{
    // Setting the margins lays the scroll area out again, even unchanged;
    // colouring asks for this once per line.
    const int left = lineNumberAreaWidth() + 9;
    if (viewportMargins().left() != left)
        setViewportMargins(left, 0, 0, 0);
}

void EditorTextEdit::updateLineNumberArea(const QRect &rect, int dy)
{
    // With a scroll distance the painted column is moved along; without one, only the rows that
    // changed are repainted.
    if (dy)
        lineNumberArea->scroll(0, dy);
    else
        lineNumberArea->update(0, rect.y(), lineNumberArea->width(), rect.height());
    // An update that covers the whole viewport may follow a change of layout, so the width is
    // checked again.
    if (rect.contains(viewport()->rect()))
        updateLineNumberAreaWidth(0);
}

void EditorTextEdit::changeEvent(QEvent *event)
{
    QPlainTextEdit::changeEvent(event);
    // The column's width follows the font's digits, not only the line count.
    if (event->type() == QEvent::FontChange)
        updateLineNumberAreaWidth(0);
}

void EditorTextEdit::showEvent(QShowEvent *event)
{
    // The load a pane's constructor put off happens here, before the base class handles the show.
    if (hasPendingLoad())
        load_file(QString(m_pendingFile)); // a copy: load_file clears the member
    QPlainTextEdit::showEvent(event);
}

void EditorTextEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    // The column lies in the left viewport margin, which is 9 pixels wider than the column and so
    // leaves a gap before the text.
    lineNumberArea->setGeometry(QRect(cr.left(), cr.top(), lineNumberAreaWidth(), cr.height()));
    // The find bar sits at the viewport's right edge, which has just moved.
    placeFindBar();
}

void EditorTextEdit::highlightCurrentLine()
{
    QList<QTextEdit::ExtraSelection> selections;
    // Read-only text gets no band; the empty list then removes an earlier one.
    if (!isReadOnly()) {
        QTextEdit::ExtraSelection selection;
        // Pale yellow behind dark text; under a dark palette a dim one, so
        // the palette's light text stays readable on the band.
        const bool darkBase = palette().color(QPalette::Base).lightness() < 128;
        selection.format.setBackground(darkBase ? QColor(70, 70, 20) : QColor(Qt::yellow).lighter(160));
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        selection.cursor = textCursor();
        // Without this the background would cover the selected text instead of marking just the
        // cursor's line.
        selection.cursor.clearSelection();
        selections.append(selection);
    }
    setExtraSelections(selections);
}

// Walks the blocks from the first visible one downwards and stops below the area to be painted.
// Positions are those of the text blocks, so numbers stay level with their lines, and a wrapped
// line gets one number at its top row.
void EditorTextEdit::lineNumberAreaPaintEvent(QPaintEvent *event)
{
    QPainter painter(lineNumberArea);
    painter.fillRect(event->rect(), Qt::lightGray);
    QTextBlock block = firstVisibleBlock();
    int number = block.blockNumber();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    int bottom = top + qRound(blockBoundingRect(block).height());
    const int lineHeight = fontMetrics().height();
    const int width = lineNumberArea->width();
    while (block.isValid() && top <= event->rect().bottom()) {
        if (block.isVisible() && bottom >= event->rect().top()) {
            painter.setPen(Qt::black);
            painter.drawText(20, top, width - 20, lineHeight, Qt::AlignRight, QString::number(number + 1));
            if (bookmarks.contains(number)) {
                painter.setBrush(Qt::red);
                painter.drawEllipse(QPoint(10, top + lineHeight / 2), 5, 5);
            }
        }
        // Each block begins where the previous one ended, so only its height has to be asked for.
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
        ++number;
    }
}

// Finds the line at a height in the viewport, or an invalid block when y lies above or below the
// text; callers have to test isValid().
QTextBlock EditorTextEdit::blockAtY(int y) const
{
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        // The lower edge belongs to the next line: a block 16 high with its top at 32 covers y =
        // 32 to 47.
        if (block.isVisible() && y >= top && y < bottom)
            return block;
        if (top > y)
            break;
        block = block.next();
        top = bottom;
    }
    return QTextBlock();
}

void EditorTextEdit::toggleBookmark(int blockNumber)
{
    // remove() tells whether the number was there, so one call both tests and clears. The numbers
    // count from 0, as in the painting loop.
    if (!bookmarks.remove(blockNumber))
        bookmarks.insert(blockNumber);
    lineNumberArea->update();
}

void EditorTextEdit::goToLine(int line)
{
    // Out-of-range lines are clamped: in a text of 40 lines, 0 goes to the first and 500 to the
    // last.
    const QTextBlock block = document()->findBlockByNumber(qBound(1, line, blockCount()) - 1);
    setTextCursor(QTextCursor(block));
    centerCursor();
}

void EditorTextEdit::askGoToLine()
{
    bool ok = false;
    const QString answer = getText(this, QStringLiteral("Go to Line"),
                                   QStringLiteral("Line (1 - %1):").arg(blockCount()),
                                   QString::number(textCursor().blockNumber() + 1), &ok);
    if (!ok)
        return;
    // Text that is no number clears ok, so it gets the same message as a number outside the range.
    // Unlike goToLine(), a typed line is refused rather than clamped.
    const int line = answer.trimmed().toInt(&ok);
    if (!ok || line < 1 || line > blockCount()) {
        messageBox(this, QMessageBox::Warning, QStringLiteral("Warning"),
                   QStringLiteral("There is no line %1; the text has %2 lines.").arg(answer.trimmed()).arg(blockCount()));
        return;
    }
    goToLine(line);
}

FindBar *EditorTextEdit::findBar()
{
    // Built on first use; until then the pointer is null, and placeFindBar() and the F3 key test
    // for that.
    if (!m_findBar)
        m_findBar = new FindBar(this);
    return m_findBar;
}

void EditorTextEdit::placeFindBar()
{
    if (!m_findBar)
        return;
    m_findBar->adjustSize();
    const QRect area = viewport()->geometry();
    // A bar wider than the viewport starts at the left edge, so its beginning stays visible.
    m_findBar->move(qMax(area.left(), area.right() - m_findBar->width()), area.top());
}

void EditorTextEdit::keyPressEvent(QKeyEvent *event)
{
    // Compares for equality, so Ctrl+Shift+S is not a save and goes on to the base class.
    const bool controlAlone = event->modifiers() == Qt::ControlModifier;
    if (event->key() == Qt::Key_F2) {
        translateOpenFile(edit_type);
    } else if (controlAlone && event->key() == Qt::Key_S) {
        saveAs();
    } else if (controlAlone && event->key() == Qt::Key_O) {
        loadOther();
    } else if (controlAlone && event->key() == Qt::Key_F) {
        findBar()->open();
        // Placed after opening, since its size is worked out anew and the viewport may have
        // changed while it was hidden.
        placeFindBar();
    } else if (event->key() == Qt::Key_F3 && m_findBar) {
        // Shift is passed on as the argument of find(). Before a find bar exists, F3 falls through
        // to the base class.
        m_findBar->find(event->modifiers() & Qt::ShiftModifier);
    } else if (controlAlone && event->key() == Qt::Key_G) {
        askGoToLine();
    } else if (controlAlone && event->key() == Qt::Key_B) {
        toggleBookmark(textCursor().blockNumber());
    } else {
        QPlainTextEdit::keyPressEvent(event);
    }
}

void EditorTextEdit::saveAs()
{
    const QString name = getSaveFileName(this, QStringLiteral("Save Text"), QString(), QLatin1String(kFilter));
    if (name.isEmpty()) {
        showInfo(_("something went wrong"));
        return;
    }
    // Only the editor's own file can have changed behind its back; for another target the question
    // would make no sense.
    const bool sameFile = QFileInfo(name) == QFileInfo(objectName());
    QByteArray bytes;
    try {
        // Throws for read-only text before anything is written, so such a file cannot be copied
        // this way either.
        bytes = bytesToSave();
        if (sameFile && !mayOverwriteChangedFile())
            return;
        safeSave(name, bytes);
    } catch (const KestromError &e) {
        printLine(e.message());
        messageBox(this, QMessageBox::Critical, QStringLiteral("Error"),
                   _("Error during saving file") + QLatin1Char('\n') + e.message());
        return;
    }
    // A translation pane only writes a copy and goes on standing for its old path.
    if (isMainEditor()) {
        // The file just written is the one the editor stands for from now on.
        setObjectName(name);
        if (m_file)
            m_file->watch(name, bytes);
        document()->setModified(false);
        // Sent after the new name is set, because the tab title is read from objectName().
        emit fileSwitched(name);
    }
    messageBox(this, QMessageBox::Information, QStringLiteral("Success"), _("File successfully saved."));
}

// Takes over another file's text but not its identity: name, form and watcher stay, so the next
// save writes this text to the original file in the original encoding and line ends.
void EditorTextEdit::loadOther()
{
    if (!mayDiscardUnsaved(this, document()->isModified()))
        return;
    const QString name = getOpenFileName(this, QStringLiteral("Load Text"), QString(), QLatin1String(kFilter));
    if (name.isEmpty()) {
        showInfo(_("something went wrong"));
        return;
    }
    QFile file(name);
    QString text;
    // Stricter than load_file(): text that is not valid UTF-8 is refused, and the editor's content
    // stays.
    if (!file.open(QIODevice::ReadOnly) || !decodeUtf8Strict(file.readAll(), &text)) {
        messageBox(this, QMessageBox::Critical, QStringLiteral("Error"), _("Error during loading file"));
        return;
    }
    // Otherwise a pane not yet shown would load its own file at the first show and replace this
    // text.
    m_pendingFile.clear();
    setPlainText(text);
    // Not the text of the file the editor stands for: F2 must write it there.
    document()->setModified(true);
    messageBox(this, QMessageBox::Information, QStringLiteral("Success"), _("File successfully loaded."));
}

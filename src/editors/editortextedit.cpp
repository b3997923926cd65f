#include "editortextedit.h"

#include "linenumberarea.h"
#include "sourcecodeeditorbase.h"
#include "sourcefile.h"
#include "sourcerun.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/output.h>
#include <startup/strictutf8.h>
#include <startup/unsavedquestion.h>

#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>

namespace {

const char *const kFilter = "Text files (*.prg);;All Files (*)";

} // namespace

EditorTextEdit::EditorTextEdit(QObject *page, const QString &fileName, const QString &editType, QWidget *parent)
    : QPlainTextEdit(parent), edit_type(editType), m_page(page)
{
    setStyleSheet(_("ScrollBarCSS"));
    setObjectName(fileName);
    setLineWrapMode(QPlainTextEdit::NoWrap);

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
    // The panes start hidden; three copies of a large file cost the open dearly.
    if (isMainEditor())
        load_file(fileName);
    else
        m_pendingFile = fileName;
}

bool EditorTextEdit::isMainEditor() const
{
    // The translation panes carry the page key with ".pas" or ".cc".
    return !edit_type.contains(QLatin1Char('.'));
}

void EditorTextEdit::load_file(const QString &fileName)
{
    m_pendingFile.clear();
    try {
        const SourceText source = readSourceFile(fileName);
        if (source.latin1 && isMainEditor())
            showInfo(QStringLiteral("latin 11111"));
        setPlainText(source.text);
    } catch (const KestromError &e) {
        if (isMainEditor())
            showException(e.message());
        else
            printLine(e.message());
    }
}

int EditorTextEdit::lineNumberAreaWidth() const
{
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
    if (dy)
        lineNumberArea->scroll(0, dy);
    else
        lineNumberArea->update(0, rect.y(), lineNumberArea->width(), rect.height());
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
    if (hasPendingLoad())
        load_file(QString(m_pendingFile)); // a copy: load_file clears the member
    QPlainTextEdit::showEvent(event);
}

void EditorTextEdit::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    const QRect cr = contentsRect();
    lineNumberArea->setGeometry(QRect(cr.left(), cr.top(), lineNumberAreaWidth(), cr.height()));
}

void EditorTextEdit::highlightCurrentLine()
{
    QList<QTextEdit::ExtraSelection> selections;
    if (!isReadOnly()) {
        QTextEdit::ExtraSelection selection;
        selection.format.setBackground(QColor(Qt::yellow).lighter(160));
        selection.format.setProperty(QTextFormat::FullWidthSelection, true);
        selection.cursor = textCursor();
        selection.cursor.clearSelection();
        selections.append(selection);
    }
    setExtraSelections(selections);
}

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
        block = block.next();
        top = bottom;
        bottom = top + qRound(blockBoundingRect(block).height());
        ++number;
    }
}

void EditorTextEdit::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        const QTextBlock block = cursorForPosition(event->pos()).block();
        const int top = static_cast<int>(blockBoundingGeometry(block).translated(contentOffset()).top());
        const int bottom = top + static_cast<int>(blockBoundingRect(block).height());
        const int y = event->pos().y();
        if (block.isValid() && y >= top && y <= bottom) {
            const int number = block.blockNumber();
            if (!bookmarks.remove(number))
                bookmarks.insert(number);
            lineNumberArea->update();
        }
    }
    QPlainTextEdit::mousePressEvent(event);
}

void EditorTextEdit::keyPressEvent(QKeyEvent *event)
{
    const bool controlAlone = event->modifiers() == Qt::ControlModifier;
    if (event->key() == Qt::Key_F2) {
        translateOpenFile(edit_type);
    } else if (controlAlone && event->key() == Qt::Key_S) {
        saveAs();
    } else if (controlAlone && event->key() == Qt::Key_O) {
        loadOther();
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
    try {
        writeSourceFile(name, toPlainText());
    } catch (const KestromError &e) {
        printLine(e.message());
        messageBox(this, QMessageBox::Critical, QStringLiteral("Error"), _("Error during saving file"));
        return;
    }
    messageBox(this, QMessageBox::Information, QStringLiteral("Success"), _("File successfully saved."));
}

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
    if (!file.open(QIODevice::ReadOnly) || !decodeUtf8Strict(file.readAll(), &text)) {
        messageBox(this, QMessageBox::Critical, QStringLiteral("Error"), _("Error during loading file"));
        return;
    }
    m_pendingFile.clear();
    setPlainText(text);
    // Not the text of the file the editor stands for: F2 must write it there.
    document()->setModified(true);
    messageBox(this, QMessageBox::Information, QStringLiteral("Success"), _("File successfully loaded."));
}

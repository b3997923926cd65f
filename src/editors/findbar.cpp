/*
 * Searches the editor's document and puts the editor's own cursor on the match, so the selection
 * is both the result and the starting point of the next search. open() prepares the field; the
 * buttons and the keys caught by eventFilter() call find(), which reports a miss in the status
 * label.
 */
#include "findbar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

FindBar::FindBar(QPlainTextEdit *editor)
    : QWidget(editor), m_editor(editor)
{
    setAutoFillBackground(true);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    field = new QLineEdit(this);
    field->setPlaceholderText(QStringLiteral("Find"));
    field->setMinimumWidth(180);
    auto *previous = new QPushButton(QStringLiteral("Previous"), this);
    auto *next = new QPushButton(QStringLiteral("Next"), this);
    matchCase = new QCheckBox(QStringLiteral("Match case"), this);
    wholeWords = new QCheckBox(QStringLiteral("Whole words"), this);
    status = new QLabel(this);
    for (QWidget *w : {static_cast<QWidget *>(field), static_cast<QWidget *>(previous),
                       static_cast<QWidget *>(next), static_cast<QWidget *>(matchCase),
                       static_cast<QWidget *>(wholeWords), static_cast<QWidget *>(status)})
        row->addWidget(w);
    field->installEventFilter(this);
    connect(next, &QPushButton::clicked, this, [this] { find(false); });
    connect(previous, &QPushButton::clicked, this, [this] { find(true); });
    // A child that is not hidden explicitly would appear together with its parent.
    hide();
}

void FindBar::open()
{
    const QString selected = m_editor->textCursor().selectedText();
    // selectedText() gives a paragraph break as U+2029. A selection across lines is not taken, and
    // the earlier search text stays.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        field->setText(selected);
    status->clear();
    adjustSize();
    show();
    raise();
    field->setFocus();
    field->selectAll();
}

bool FindBar::find(bool backwards)
{
    const QString needle = field->text();
    if (needle.isEmpty())
        return false;
    QTextDocument::FindFlags flags;
    if (backwards)
        flags |= QTextDocument::FindBackward;
    if (matchCase->isChecked())
        flags |= QTextDocument::FindCaseSensitively;
    if (wholeWords->isChecked())
        flags |= QTextDocument::FindWholeWords;
    QTextDocument *document = m_editor->document();
    // If the cursor holds a selection, the search starts after it, or before it when going
    // backwards, so repeated calls move on from the current match.
    QTextCursor found = document->find(needle, m_editor->textCursor(), flags);
    if (found.isNull()) {
        // Around the end (or the start) once.
        QTextCursor from(document);
        // A new cursor stands at position 0, right for searching forwards; backwards needs the
        // end. This second search covers the whole text, so a lone match is found again.
        if (backwards)
            from.movePosition(QTextCursor::End);
        found = document->find(needle, from, flags);
    }
    if (found.isNull()) {
        status->setText(QStringLiteral("Not found"));
        return false;
    }
    status->clear();
    m_editor->setTextCursor(found);
    m_editor->ensureCursorVisible();
    return true;
}

bool FindBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == field && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Shift reverses the direction. Returning true stops the key here, so neither the
            // field nor its parents handle it.
            find(key->modifiers() & Qt::ShiftModifier);
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            hide();
            m_editor->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

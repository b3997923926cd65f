#pragma once
// The source editor of the editors page: a plain-text editor with the number
// column (line numbers; a press there sets or clears a bookmark), the
// current-line band, the highlighter of its language and its keys: F2 saves
// and translates the open file, Ctrl+S saves the text under another name
// (which becomes the editor's file), Ctrl+O loads another file's text,
// Ctrl+F finds, Ctrl+G goes to a line, Ctrl+B marks the cursor's line.
//
// The main editor of a page keeps the file's form (encoding, byte-order
// mark, line ends) and writes it back the same way; a file whose bytes it
// could not keep is shown read-only and never written, and so is one with a
// line too long to type in without stalls. It watches its file
// and offers to reload what another program changed.
#include "sourcefile.h"

#include <QPlainTextEdit>
#include <QSet>

class FindBar;
class LineNumberArea;
class SourceCodeEditorBase;
class WatchedFile;

class EditorTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    // page: the editors page that made it (not owned, may be null).
    EditorTextEdit(QObject *page, const QString &fileName, const QString &editType, QWidget *parent = nullptr);

    QObject *page() const { return m_page; }

    // Replaces the text with the file's, UTF-8 else ISO-8859-1; the main
    // editor of a page says so once ("latin 11111"), or that the file is
    // shown read-only.
    void load_file(const QString &fileName);
    // A translation pane reads its file when it is first shown; one that is
    // emptied before that need not read it at all.
    bool hasPendingLoad() const { return !m_pendingFile.isEmpty(); }
    void dropPendingLoad() { m_pendingFile.clear(); }

    // The text as it goes to the file: lines joined by "\n", every
    // character as typed.
    QString sourceText() const;
    // Why the file is shown read-only (bytes no editor can keep, a line too
    // long to edit); empty when it may be edited and written.
    QString readOnlyNote() const { return m_readOnlyNote; }
    // One line for the user: the file's form, or why it is read-only.
    QString note() const;

    enum class SaveResult { Written, Unchanged, Declined };
    // Writes the edited text back to the editor's file in its form. An
    // unchanged text is not written; a file changed on disk since it was
    // read is overwritten only when the user says so. Throws ValueError
    // (read-only file, a character the encoding cannot hold) or OSError.
    SaveResult saveToFile();

    void toggleBookmark(int blockNumber);
    // The block whose line lies at y of the viewport; invalid below the text.
    QTextBlock blockAtY(int y) const;
    void goToLine(int line);
    FindBar *findBar();

    int lineNumberAreaWidth() const;
    void updateLineNumberAreaWidth(int unused);
    void updateLineNumberArea(const QRect &rect, int dy);
    void highlightCurrentLine();
    void lineNumberAreaPaintEvent(QPaintEvent *event);

    QString edit_type;
    LineNumberArea *lineNumberArea = nullptr;
    QSet<int> bookmarks;
    SourceCodeEditorBase *highlighter = nullptr;

signals:
    // Save As made another file the editor's file.
    void fileSwitched(const QString &path);
    // The note changed (a reload found other bytes).
    void noteChanged(const QString &note);

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QByteArray bytesToSave() const;
    bool isMainEditor() const;
    void saveAs();
    void loadOther();
    void askGoToLine();
    void onChangedOutside();
    bool mayOverwriteChangedFile();
    void placeFindBar();

    QObject *m_page = nullptr;
    QString m_pendingFile;
    SourceForm m_form;
    QString m_readOnlyNote;
    bool m_longLines = false;
    WatchedFile *m_file = nullptr;
    FindBar *m_findBar = nullptr;
    bool m_asking = false;
};

#pragma once
// The source editor of the editors page: a plain-text editor with the number
// column (line numbers, bookmark dots), the current-line band, the
// highlighter of its language and three keys: F2 saves and translates the
// open file, Ctrl+S saves the text under another name, Ctrl+O loads another
// file. Its object name is the path it was opened for, and stays so.
#include <QPlainTextEdit>
#include <QSet>

class LineNumberArea;
class SourceCodeEditorBase;

class EditorTextEdit : public QPlainTextEdit
{
    Q_OBJECT
public:
    // page: the editors page that made it (not owned, may be null).
    EditorTextEdit(QObject *page, const QString &fileName, const QString &editType, QWidget *parent = nullptr);

    QObject *page() const { return m_page; }

    // Replaces the text with the file's, UTF-8 else ISO-8859-1; the main
    // editor of a page says so once ("latin 11111").
    void load_file(const QString &fileName);
    // A translation pane reads its file when it is first shown; one that is
    // emptied before that need not read it at all.
    bool hasPendingLoad() const { return !m_pendingFile.isEmpty(); }
    void dropPendingLoad() { m_pendingFile.clear(); }

    int lineNumberAreaWidth() const;
    void updateLineNumberAreaWidth(int unused);
    void updateLineNumberArea(const QRect &rect, int dy);
    void highlightCurrentLine();
    void lineNumberAreaPaintEvent(QPaintEvent *event);

    QString edit_type;
    LineNumberArea *lineNumberArea = nullptr;
    QSet<int> bookmarks;
    SourceCodeEditorBase *highlighter = nullptr;

protected:
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool isMainEditor() const;
    void saveAs();
    void loadOther();

    QObject *m_page = nullptr;
    QString m_pendingFile;
};

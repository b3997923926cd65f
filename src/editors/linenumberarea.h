#pragma once
// The number column at the editor's left: line numbers and the bookmark
// strip. It only paints what the editor tells it to; presses on it do nothing.
#include <QWidget>

class EditorTextEdit;

class LineNumberArea : public QWidget
{
    Q_OBJECT
public:
    explicit LineNumberArea(EditorTextEdit *editor);

    QSize sizeHint() const override;

    EditorTextEdit *editor;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
};

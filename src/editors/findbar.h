#pragma once
// The code editor's find bar (Ctrl+F): a search field with next and
// previous, match case and whole words. It sits over the editor's top right
// corner, searches from the cursor, wraps around the end, and says when the
// text holds no match. Escape hides it and gives the editor its focus back.
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class FindBar : public QWidget
{
    Q_OBJECT
public:
    explicit FindBar(QPlainTextEdit *editor);

    // Shows the bar with the editor's selection (if any) as the text to find.
    void open();
    // Selects the next (or previous) match; false when there is none.
    bool find(bool backwards = false);

    QLineEdit *field;
    QCheckBox *matchCase;
    QCheckBox *wholeWords;
    QLabel *status;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPlainTextEdit *m_editor;
};

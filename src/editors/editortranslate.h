#pragma once
// The view right of the editors: the choice of translation target (which
// of the two translation panes shows), a file list and the mini map. The
// panes are given; the view only shows, hides and empties them.
#include <QPointer>
#include <QWidget>

class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QScrollArea;
class MiniMap;

class EditorTranslate : public QWidget
{
    Q_OBJECT
public:
    EditorTranslate(QPlainTextEdit *pascalPane, QPlainTextEdit *cppPane, QWidget *parent = nullptr);

    QRadioButton *radio1;
    QRadioButton *radio2;
    QRadioButton *radio3;
    QListWidget *files_list;
    QScrollArea *scroll_area;
    MiniMap *mini_map;

private:
    void onToggled(bool checked);
    void showPane(QPlainTextEdit *pane, bool shown);

    QPointer<QPlainTextEdit> m_pascal;
    QPointer<QPlainTextEdit> m_cpp;
};

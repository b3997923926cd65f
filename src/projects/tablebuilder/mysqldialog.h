#pragma once
// A small table window of the SQL builder: a yellow title bar with a close
// mark and the table's field check boxes. The user moves it by dragging;
// the grab offset is kept while it follows the pointer.
#include <QFrame>

class QLabel;

class MySQLDialog : public QFrame
{
    Q_OBJECT
public:
    explicit MySQLDialog(const QString &title, QWidget *parent = nullptr);

    QLabel *title_label = nullptr;
    QWidget *close_btn = nullptr;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_dragging = false;
    QPoint m_grab;
};

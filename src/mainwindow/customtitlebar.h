#pragma once
// The self-drawn title bar of the main window: a black-yellow-red gradient,
// the title and three buttons. Pressing and dragging it moves the window; a
// double-click maximises or restores it.
#include <QIcon>
#include <QWidget>

class QLabel;
class QPushButton;

class CustomTitleBar : public QWidget
{
    Q_OBJECT
public:
    CustomTitleBar(const QString &title, QWidget *parent);

    QString title;
    QLabel *title_label = nullptr;
    QPushButton *minimize_button = nullptr;
    QPushButton *maximize_button = nullptr;
    QPushButton *close_button = nullptr;

signals:
    // A left press, a drag with the left button, a left double-click; the
    // window moves or toggles itself.
    void dragStarted(QPoint globalPos);
    void dragged(QPoint globalPos);
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QPushButton *makeButton(const QIcon &icon, const QString &name);

};

#pragma once
// The close mark of a table window: pressing it hides the window.
#include <QLabel>
#include <QPointer>

class closeLabelX : public QLabel
{
    Q_OBJECT
public:
    // A child of the window's close_btn.
    closeLabelX(const QString &text, QWidget *window, QWidget *closeButton);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QPointer<QWidget> m_window;
};

#pragma once
// A control on the design surface that the user moves by dragging it.
#include <QPushButton>

class myMoveButton : public QPushButton
{
    Q_OBJECT
public:
    myMoveButton(const QString &text, QWidget *parent);

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
};

#pragma once
// The folder field of the project page: a left double click offers a folder
// chooser whose answer is only traced; the field keeps its text.
#include <QLineEdit>

class myProjectLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit myProjectLineEdit(QWidget *parent = nullptr);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

#pragma once
// The "Project File:" field of the locales tab: a double click opens the
// project file dialog; the field's own text stays as it is.
#include <QLineEdit>

class doubleClickLocalesLineEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit doubleClickLocalesLineEdit(QWidget *parent = nullptr);

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;
};

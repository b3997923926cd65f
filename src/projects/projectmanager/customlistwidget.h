#pragma once
// The favourites list: a double click on an entry asks for that project to
// be opened; the project widget decides what opening means.
#include <QListWidget>

class CustomListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit CustomListWidget(QWidget *parent = nullptr);

signals:
    void favoriteChosen(const QString &path);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
};

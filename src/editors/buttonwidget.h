#pragma once
// One icon of the editors page's button strip. Its object name is its text
// ("label 1:" and so on); the part before the colon picks the picture and
// tells the page which button it is.
#include <QWidget>

class ButtonWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ButtonWidget(const QString &text, QWidget *parent = nullptr);
    // The part of the object name before the first colon.
    QString kind() const;
};

#pragma once
// A narrow label whose text reads from bottom to top over a blue-to-navy
// gradient: the side strip of the project context menu.
#include <QLabel>

class RotatedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RotatedLabel(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

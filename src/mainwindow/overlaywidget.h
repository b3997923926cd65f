#pragma once
// The floating note of a side-bar entry: a frameless, translucent tool-tip
// window with one bold label, styled by the catalogue's overlaycss.
#include <QWidget>

class QLabel;

class OverlayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OverlayWidget(const QString &text, QWidget *parent = nullptr);

    QLabel *label = nullptr;

protected:
    void paintEvent(QPaintEvent *e) override;
};

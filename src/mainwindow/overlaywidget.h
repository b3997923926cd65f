#pragma once
// The floating note of a side-bar entry: a frameless, translucent tool-tip
// window with one bold label, styled by the catalogue's overlaycss alone. It
// lives as long as its owner and is shown wholly on the screen.
#include <QWidget>

class QLabel;

class OverlayWidget : public QWidget
{
    Q_OBJECT
public:
    explicit OverlayWidget(const QString &text, QWidget *owner = nullptr);

    QLabel *label = nullptr;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    void prepare();
    bool m_prepared = false;
};

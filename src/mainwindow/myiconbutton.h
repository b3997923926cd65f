#pragma once
// One side-bar entry: a 79 x 79 picture and a label under it. The picture's
// border tells its state: lime selected, gray under the pointer, lightgray
// otherwise. A left press on the picture asks for the entry's page (the
// window listens to `picked`); pointing at the picture shows the entry's
// floating note. The picture also takes the keyboard focus: Return or Space
// picks it, the arrow keys ask to move the focus along the side bar.
#include <QLabel>
#include <QWidget>

class OverlayWidget;
class myIconButton;

class myIconLabel : public QLabel
{
    Q_OBJECT
public:
    myIconLabel(myIconButton *parent, int mode, const QString &caption);

    void show_overlay(QPoint globalPos);
    void hide_overlay();

    myIconButton *parent;
    int mode;
    QString caption;
    OverlayWidget *overlay;

signals:
    void pressed();
    // Up/Down (-1/+1), Home/End (minus/plus the whole side bar).
    void focusStepRequested(int step);

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void enterEvent(QEvent *e) override;
    void leaveEvent(QEvent *e) override;
};

class myIconButton : public QWidget
{
    Q_OBJECT
public:
    // The pictures are imageBase + "1"/"2" + the image extension.
    myIconButton(QWidget *parent, int mode, const QString &label, const QString &caption,
                 const QString &imageBase);

    void set_style();
    // The state with its border colour: 2 selected (lime), 0 not (lightgray).
    void setSelected(bool selected);

    int mode;
    QString caption;
    int state = 0;
    QString bordercolor = QStringLiteral("lightgray");
    QString image_fg;
    QString image_bg;
    myIconLabel *pix_label = nullptr;
    QLabel *txt_label = nullptr;

signals:
    // A left press on the picture, or Return/Space while it has the focus.
    void picked(int mode);
    void focusStepRequested(int mode, int step);

protected:
    void enterEvent(QEvent *e) override;
    void leaveEvent(QEvent *e) override;
};

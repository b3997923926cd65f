#pragma once
// One side-bar entry: a 79 x 79 picture and a label under it. The picture's
// border tells its state: lime selected, gray under the pointer, lightgray
// otherwise. A left press on the picture switches the main area to the
// entry's page; pointing at the picture shows the entry's floating note.
#include <QLabel>
#include <QWidget>

class FileWatcherGUI;
class OverlayWidget;
class QTabWidget;
class myIconButton;

class myIconLabel : public QLabel
{
    Q_OBJECT
public:
    myIconLabel(myIconButton *parent, int mode, const QString &caption);

    void btn_clicked(myIconButton *button, QTabWidget *page);
    void hide_tabs();
    void set_null_state();
    void show_overlay(QPoint globalPos);
    void hide_overlay();

    myIconButton *parent;
    int mode;
    QString caption;
    OverlayWidget *overlay;

protected:
    void mousePressEvent(QMouseEvent *e) override;
    void enterEvent(QEvent *e) override;
    void leaveEvent(QEvent *e) override;
};

class myIconButton : public QWidget
{
    Q_OBJECT
public:
    // Builds the entry and adds it to the main window's side_layout.
    myIconButton(FileWatcherGUI *parent, int mode, const QString &label, const QString &caption);

    void set_style();
    // The state with its border colour: 2 selected (lime), 0 not (lightgray).
    void setSelected(bool selected);

    FileWatcherGUI *parent;
    int mode;
    QString caption;
    int state = 0;
    QString bordercolor = QStringLiteral("lightgray");
    QString image_fg;
    QString image_bg;
    myIconLabel *pix_label = nullptr;
    QLabel *txt_label = nullptr;

protected:
    void enterEvent(QEvent *e) override;
    void leaveEvent(QEvent *e) override;
};

// The image base (directory and base name) of a side-bar mode.
QString sideBarImageBase(int mode);

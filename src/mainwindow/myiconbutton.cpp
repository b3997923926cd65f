#include "myiconbutton.h"

#include "filewatchergui.h"
#include "imagehelperoverlay.h"
#include "overlaywidget.h"

#include <startup/catalogue.h>
#include <startup/genv.h>
#include <widgets/styletemplate.h>

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTabWidget>
#include <QVBoxLayout>

QString sideBarImageBase(int mode)
{
    const QString *bases[] = {
        &genv.v__app__helpdev__, &genv.v__app__dbasedb__, &genv.v__app__freepas__,
        &genv.v__app__cpp1dev__, &genv.v__app__javadev__, &genv.v__app__pythonc__,
        &genv.v__app__javascr__, &genv.v__app__lispmod__, &genv.v__app__locales__,
        &genv.v__app__console__, &genv.v__app__todopro__, &genv.v__app__setupro__,
        &genv.v__app__certssl__, &genv.v__app__githubp__, &genv.v__app__apache2__,
        &genv.v__app__mysqlcf__, &genv.v__app__squidwp__, &genv.v__app__com_c64__,
        &genv.v__app__com_set__};
    return mode >= 0 && mode < 19 ? *bases[mode] : QString();
}

myIconButton::myIconButton(FileWatcherGUI *window, int entryMode, const QString &label,
                           const QString &note)
    : QWidget(window)
    , parent(window)
    , mode(entryMode)
    , caption(note)
{
    const QString base = sideBarImageBase(mode);
    image_fg = base + QLatin1Char('1') + genv.v__app__img_ext__;
    image_bg = base + QLatin1Char('2') + genv.v__app__img_ext__;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(2);
    pix_label = new myIconLabel(this, mode, caption);
    pix_label->setObjectName(QStringLiteral("lbl-image"));
    pix_label->setFixedSize(79, 79);
    txt_label = new QLabel(label, this);
    txt_label->setObjectName(QStringLiteral("lbl-text"));
    txt_label->setAlignment(Qt::AlignCenter);
    QFont font(genv.v__app__font, 10);
    font.setBold(true);
    txt_label->setFont(font);
    layout->addWidget(pix_label, 0, Qt::AlignHCenter);
    layout->addWidget(txt_label);

    set_style();
    if (parent->side_layout)
        parent->side_layout->addWidget(this);
}

void myIconButton::set_style()
{
    pix_label->setStyleSheet(fillStyleTemplate(_("labelico_css"),
                                               {{QStringLiteral("fg"), styleImagePath(image_fg)},
                                                {QStringLiteral("bg"), styleImagePath(image_bg)},
                                                {QStringLiteral("bc"), bordercolor}}));
}

void myIconButton::setSelected(bool selected)
{
    state = selected ? 2 : 0;
    bordercolor = selected ? QStringLiteral("lime") : QStringLiteral("lightgray");
    set_style();
}

void myIconButton::enterEvent(QEvent *e)
{
    bordercolor = state == 2 ? QStringLiteral("lime") : QStringLiteral("gray");
    setCursor(Qt::PointingHandCursor);
    set_style();
    QWidget::enterEvent(e);
}

void myIconButton::leaveEvent(QEvent *e)
{
    bordercolor = state == 2 ? QStringLiteral("lime") : QStringLiteral("lightgray");
    setCursor(Qt::ArrowCursor);
    set_style();
    QWidget::leaveEvent(e);
}

myIconLabel::myIconLabel(myIconButton *button, int entryMode, const QString &note)
    : QLabel(button)
    , parent(button)
    , mode(entryMode)
    , caption(note)
    , overlay(new OverlayWidget(note, this))
{
}

void myIconLabel::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton)
        btn_clicked(parent, parent->parent->pageForMode(mode));
}

void myIconLabel::btn_clicked(myIconButton *button, QTabWidget *page)
{
    FileWatcherGUI *window = button->parent;
    window->stopC64Worker();
    hide_tabs();
    if (page)
        page->show();
    set_null_state();
    button->setSelected(true);
    if (window->helper_overlay)
        window->helper_overlay->update();
}

void myIconLabel::hide_tabs()
{
    parent->parent->hide_tabs();
}

void myIconLabel::set_null_state()
{
    parent->parent->set_null_state();
}

void myIconLabel::show_overlay(QPoint globalPos)
{
    overlay->move(globalPos + QPoint(50, 0));
    overlay->show();
}

void myIconLabel::hide_overlay()
{
    overlay->hide();
}

void myIconLabel::enterEvent(QEvent *e)
{
    // Enter events from the pointer carry its position; a synthetic one
    // falls back to where the cursor is now.
    const auto *enter = dynamic_cast<QEnterEvent *>(e);
    show_overlay(enter ? enter->globalPos() : QCursor::pos());
    QLabel::enterEvent(e);
}

void myIconLabel::leaveEvent(QEvent *e)
{
    hide_overlay();
    QLabel::leaveEvent(e);
}

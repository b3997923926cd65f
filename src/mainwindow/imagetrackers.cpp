/*
 * Shows project-type pictures that react to the pointer and work as toggles within a group. Each
 * tracker registers itself in a list shared by the process, which a press walks to clear the
 * selected picture of the same group. State and border colour are kept in the object, and
 * set_style must run after either changes, because the picture and its border come from a style
 * sheet on the inner label.
 */
#include "imagetrackers.h"

#include <startup/catalogue.h>
#include <startup/genv.h>

#include <QLabel>

namespace {
// Every tracker alive, so a press can clear the others of its group.
QVector<QPointer<ImageTracker>> &allTrackers()
{
    static QVector<QPointer<ImageTracker>> trackers;
    return trackers;
}
} // namespace

ImageTracker::ImageTracker(Group group, int converterMode, const QString &objectName, QPoint labelPos,
                           QSize labelMin, QString imageBase, QWidget *parent)
    : QWidget(parent), parent_widget(parent), m_group(group), m_converterMode(converterMode),
      m_imageBase(std::move(imageBase)), m_label(new QLabel(this))
{
    m_label->setObjectName(objectName);
    m_label->move(labelPos);
    m_label->setMinimumSize(labelMin);
    m_label->resize(labelMin);
    // The label is placed by hand, without a layout, so its offset has to be counted in: {30, 10}
    // with {238, 70} gives 268 by 80.
    setMinimumSize(labelPos.x() + labelMin.width(), labelPos.y() + labelMin.height());
    // Clears out entries whose tracker is gone before this one is added.
    allTrackers().removeAll(QPointer<ImageTracker>());
    allTrackers().append(this);
    set_style();
}

ImageTracker::~ImageTracker()
{
    allTrackers().removeAll(this);
}

void ImageTracker::set_style()
{
    const QString &base = m_imageBase;
    QString css = _("doxtrack_css");
    // The backslash replacement comes last so that it also covers the inserted image paths; a
    // backslash is an escape character in a style sheet.
    css.replace(QLatin1String("{1i}"), base + QLatin1Char('1') + genv.v__app__img_ext__)
        .replace(QLatin1String("{2i}"), base + QLatin1Char('2') + genv.v__app__img_ext__)
        .replace(QLatin1String("{1b}"), bordercolor)
        .replace(QLatin1String("{2b}"), bordercolor)
        .replace(QLatin1Char('\\'), QLatin1Char('/'));
    m_label->setStyleSheet(css);
}

void ImageTracker::select(bool on)
{
    state = on ? 2 : 0;
    bordercolor = on ? QStringLiteral("lime") : QStringLiteral("lightgray");
    set_style();
}

// With Doxygen selected, a press on Quillery sets Doxygen to 0, Quillery to 2 and the mode to 2. A
// second press on Quillery leaves the group with no selection, yet the mode stays 2.
void ImageTracker::mousePressEvent(QMouseEvent *e)
{
    QWidget::mousePressEvent(e);
    for (const QPointer<ImageTracker> &other : allTrackers())
        if (other && other != this && other->m_group == m_group && other->state == 2)
            other->select(false);
    select(state != 2);
    if (m_group == HelpTool)
        genv.HelpAuthoringConverterMode = m_converterMode;
}

void ImageTracker::enterEvent(QEvent *e)
{
    QWidget::enterEvent(e);
    // Hovering changes only the grey of an unselected picture; a selected one stays lime.
    bordercolor = state == 2 ? QStringLiteral("lime") : QStringLiteral("gray");
    m_label->setCursor(Qt::PointingHandCursor);
    set_style();
}

void ImageTracker::leaveEvent(QEvent *e)
{
    QWidget::leaveEvent(e);
    bordercolor = state == 2 ? QStringLiteral("lime") : QStringLiteral("lightgray");
    m_label->setCursor(Qt::ArrowCursor);
    set_style();
}

doxygenImageTracker::doxygenImageTracker(QWidget *parent)
    : ImageTracker(HelpTool, 1, QStringLiteral("doxygen-image"), {30, 10}, {238, 70}, genv.v__app__doxygen__, parent)
{
}

quilleryImageTracker::quilleryImageTracker(QWidget *parent)
    : ImageTracker(HelpTool, 2, QStringLiteral("quillery-image"), {32, 24}, {230, 70}, genv.v__app__quillery__, parent)
{
}

// The source-language pictures pass 0 as converter mode, which is never stored, since a press
// writes the mode only for HelpTool.
ccpplusImageTracker::ccpplusImageTracker(QWidget *parent)
    : ImageTracker(SourceLanguage, 0, QStringLiteral("ccpplus-image"), {15, 0}, {104, 107}, genv.v__app__cpp1dev__,
                   parent)
{
}

javadocImageTracker::javadocImageTracker(QWidget *parent)
    : ImageTracker(SourceLanguage, 0, QStringLiteral("javadoc-image"), {14, 0}, {104, 107}, genv.v__app__javadoc__,
                   parent)
{
}

freepasImageTracker::freepasImageTracker(QWidget *parent)
    : ImageTracker(SourceLanguage, 0, QStringLiteral("freepas-image"), {30, 10}, {218, 70}, genv.v__app__freepas__,
                   parent)
{
}

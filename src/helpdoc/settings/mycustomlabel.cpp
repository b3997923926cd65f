/*
 * Connects an option's name on a settings page with its help in two places. The constructor
 * derives the manual link from the help ID once, entering the label writes the help text to the
 * shared panel, and releasing a button other than the right one opens the link.
 */
#include "mycustomlabel.h"

#include "elementtable.h"

#include <startup/catalogue.h>
#include <startup/genv.h>
#include <startup/output.h>
#include <widgets/systemopen.h>

#include <QMouseEvent>
#include <QTextEdit>

myCustomLabel::myCustomLabel(const QString &text, int id, const QString &help, QWidget *parent)
    : QLabel(text, parent), helpID(id), helpText(help)
{
    helpToken = _(helpKey(QStringLiteral("A"), helpID));
    // The anchor is the token in lower case: PROJECT_NAME gives #cfg_project_name.
    helpAnchor = manualAddress() + QStringLiteral("#cfg_") + helpToken.toLower();
}

QString myCustomLabel::manualAddress()
{
    return QStringLiteral("https://www.doxygen.nl/manual/config.html");
}

void myCustomLabel::setChanged(bool changed)
{
    if (changed == m_changed)
        return;
    m_changed = changed;
    // An empty style sheet hands the colour back to the surrounding style.
    setStyleSheet(changed ? QStringLiteral("color: #c00000;") : QString());
}

void myCustomLabel::enterEvent(QEvent *e)
{
    QLabel::enterEvent(e);
    // If the panel is absent or of another class, the cast gives null and nothing is shown.
    if (auto *panel = qobject_cast<QTextEdit *>(genv.sv_help.data()))
        panel->setPlainText(helpText);
}

void myCustomLabel::mousePressEvent(QMouseEvent *e)
{
    QLabel::mousePressEvent(e);
    setCursor(Qt::PointingHandCursor);
}

void myCustomLabel::mouseReleaseEvent(QMouseEvent *e)
{
    QLabel::mouseReleaseEvent(e);
    setCursor(Qt::ArrowCursor);
    // The right button opens the context menu, not the manual.
    if (e->button() == Qt::RightButton)
        return;
    QString why;
    if (!openWithSystem(helpAnchor, &why))
        printLine(QStringLiteral("cannot open ") + helpAnchor + QStringLiteral(": ") + why);
}

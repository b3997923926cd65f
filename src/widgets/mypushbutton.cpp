/*
 * Turns a mode into two picture paths and writes them into the label's style sheet once, at
 * construction.
 */
#include "mypushbutton.h"

#include "styletemplate.h"

#include <startup/catalogue.h>
#include <startup/genv.h>

MyPushButton::MyPushButton(const QString &caption, int mode, QWidget *parent)
    : QLabel(QString(), parent)
    , m_caption(caption)
    , m_mode(mode)
{
    setFixedWidth(110);
    setMinimumHeight(34);
    // The caption is not shown, but a screen reader says it.
    setAccessibleName(caption);
    const auto pictures = images(mode);
    setStyleSheet(fillStyleTemplate(_("push_css"), {{QStringLiteral("fg"), styleImagePath(pictures.first)},
                                                    {QStringLiteral("bg"), styleImagePath(pictures.second)}}));
}

QPair<QString, QString> MyPushButton::images(int mode)
{
    static const char *const bases[] = {"create", "open", "repro", "build"};
    // The upper limit must match the length of bases; any other mode yields two empty paths.
    if (mode < 1 || mode > 4)
        return {};
    // Modes count from 1 and the array from 0, so mode 2 gives "open1.png" and "open2.png".
    const QString base = genv.v__app__img__int__ + QLatin1Char('/') + QLatin1String(bases[mode - 1]);
    return {base + QLatin1String("1.png"), base + QLatin1String("2.png")};
}

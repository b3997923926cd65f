/*
 * Shows one 32 by 32 picture and derives its kind from the object name, which is set first because
 * the picture lookup calls kind().
 */
#include "buttonwidget.h"

#include <startup/genv.h>

#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

ButtonWidget::ButtonWidget(const QString &text, QWidget *parent) : QWidget(parent)
{
    setObjectName(text);
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(this);
    label->setFixedSize(32, 32);
    static const struct { const char *kind; const char *image; const char *name; } pictures[] = {
        {"label 1", "open-folder.png", "Open"}, {"label 2", "floppy-disk.png", "Save"}, {"label 3", "play.png", "Run"}};
    // At most one entry matches; an unknown kind leaves the label empty and the accessible name
    // unset.
    for (const auto &p : pictures) {
        if (kind() != QLatin1String(p.kind))
            continue;
        // A picture alone: the name is what a screen reader and the tool tip say.
        setAccessibleName(QString::fromLatin1(p.name));
        setToolTip(accessibleName());
        label->setPixmap(QPixmap(genv.v__app__img__int__ + QLatin1Char('/') + QLatin1String(p.image))
                                 .scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    layout->addWidget(label);
}

QString ButtonWidget::kind() const
{
    // "label 1:" gives "label 1"; a name without a colon is returned whole.
    return objectName().section(QLatin1Char(':'), 0, 0);
}

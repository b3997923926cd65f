#include "fieldlabel.h"

#include <QAbstractItemView>

QLabel *fieldLabel(const QString &text, QWidget *field, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setBuddy(field);
    // The accessibility layer finds a buddy label only beside the field, and
    // item views do not look for one at all: those get the text as their name.
    if (field->accessibleName().isEmpty()
        && (field->parentWidget() != parent || qobject_cast<QAbstractItemView *>(field))) {
        QString name = text.trimmed();
        if (name.endsWith(QLatin1Char(':')))
            name.chop(1);
        field->setAccessibleName(name.remove(QLatin1Char('&')));
    }
    return label;
}

/*
 * Builds a list row showing two names with "to:" between them and a flag picture at each end. The
 * constructor lays out the widget, with flagLabel supplying both pictures, and then hands it to
 * the list, so creating the object is all a caller has to do.
 */
#include "mycountryproject.h"

#include <startup/genv.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

namespace {
QLabel *boldLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}
} // namespace

QString flagCode(const QString &address)
{
    // "DEU.gif" is seven characters, so the extension must be a dot and three letters; a shorter
    // name such as "/DE.gif" gives "/DE".
    return address.right(7).left(3);
}

QWidget *MyCountryProject::flagLabel(const QString &name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    const QPixmap flag(genv.v__app__img__int__ + QStringLiteral("/flags/") + name + QStringLiteral(".gif"));
    if (flag.isNull())
        label->setText(QStringLiteral("Image not found"));
    else
        label->setPixmap(flag);
    return label;
}

MyCountryProject::MyCountryProject(QWidget *class_parent, QListWidget *parent, const QString &itemA,
                                   const QString &itemB)
    : QWidget(class_parent)
{
    auto *names = new QVBoxLayout;
    names->setSpacing(0);
    names->addWidget(boldLabel(itemA, this));
    names->addWidget(new QLabel(QStringLiteral("to:"), this));
    names->addWidget(boldLabel(itemB, this));

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->addWidget(flagLabel(itemA, this));
    row->addLayout(names);
    row->addWidget(flagLabel(itemB, this));
    row->addStretch();

    auto *item = new QListWidgetItem(parent);
    // The size hint is taken after the layout is filled; earlier, the row would get too little
    // height.
    item->setSizeHint(sizeHint());
    parent->setItemWidget(item, this);
}

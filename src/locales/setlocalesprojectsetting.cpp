/*
 * Edits one property value, in a dialog or, in a batch run, from a scripted answer. The
 * constructor stores name and value in the caller's strings at once; saving later overwrites the
 * value alone, so after Close the caller still holds what was passed in. Both ways of saving write
 * through m_value, so that string must outlive the dialog.
 */
#include "setlocalesprojectsetting.h"

#include <startup/batchseam.h>
#include <startup/genv.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

setLocalesProjectSetting::setLocalesProjectSetting(QWidget *parent, QString *propertyName, QString *propertyValue,
                                                   const QString &prop, const QString &value)
    : QDialog(parent)
    , m_value(propertyValue)
    , m_prop(prop)
{
    *propertyName = prop;
    *propertyValue = value;
    setWindowTitle(QStringLiteral("Locales properties"));
    setMinimumWidth(300);
    const QFont mainFont(genv.v__app__font, 10);

    auto *name = new QLabel(QStringLiteral("Property:   ") + prop, this);
    auto *valueLabel = new QLabel(QStringLiteral("Value:"), this);
    value_edit = new QLineEdit(value, this);
    value_edit->setFont(QFont(genv.v__app__font_edit, 11));
    auto *save = new QPushButton(QStringLiteral("Save and Close"), this);
    auto *close = new QPushButton(QStringLiteral("Close"), this);
    for (QWidget *w : {static_cast<QWidget *>(name), static_cast<QWidget *>(valueLabel),
                       static_cast<QWidget *>(save), static_cast<QWidget *>(close)})
        w->setFont(mainFont);
    save->setMinimumHeight(31);
    close->setMinimumHeight(31);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(valueLabel);
    layout->addWidget(value_edit);
    layout->addLayout(buttons);

    // Stores the text before accept(), so it is in place when exec() returns to run().
    connect(save, &QPushButton::clicked, this, [this] {
        *m_value = value_edit->text();
        accept();
    });
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

bool setLocalesProjectSetting::run()
{
    if (!seam::isBatch())
        return exec() == QDialog::Accepted;
    seam::announce(windowTitle(), QStringLiteral("Property:   ") + m_prop + QStringLiteral("\nValue: ") + *m_value);
    const std::optional<QString> answer = seam::nextAnswer();
    // Nothing to write: the constructor has already stored the unchanged value.
    if (!answer)
        return true;
    // Both texts are reserved for closing, so a script cannot enter either as a new value.
    if (answer->isEmpty() || *answer == QLatin1String("Close"))
        return false;
    *m_value = *answer;
    return true;
}

#include "optionwidgetvalue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

QString setOptionWidgetValue(QWidget *w, const QString &value)
{
    if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        edit->setText(value);
        return QString();
    }
    const QString v = value.trimmed();
    if (auto *box = qobject_cast<QCheckBox *>(w)) {
        if (v.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            box->setChecked(true);
        else if (v.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
            box->setChecked(false);
        else
            return QStringLiteral("for checkbox");
        return QString();
    }
    // Doxygen takes an empty value as the option's default, which the option
    // store knows; the widget stays as it is.
    if (v.isEmpty() && (qobject_cast<QComboBox *>(w) || qobject_cast<QSpinBox *>(w)))
        return QString();
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        // Fixed-string matching ignores the letter case.
        const int i = combo->findText(v, Qt::MatchFixedString);
        if (i < 0)
            return QStringLiteral("for combobox");
        combo->setCurrentIndex(i);
        return QString();
    }
    if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        bool ok = false;
        const int n = v.toInt(&ok);
        // setValue would clamp silently: 200 in 0..99 must not become 99.
        if (!ok || n < spin->minimum() || n > spin->maximum())
            return QStringLiteral("for spinbox");
        spin->setValue(n);
        return QString();
    }
    return QString();
}

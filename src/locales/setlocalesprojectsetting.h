#pragma once
// The property editor of the project file dialog: the property's name, its
// value in a line edit, "Save and Close" and "Close".
#include <QDialog>

class QLineEdit;

class setLocalesProjectSetting : public QDialog
{
    Q_OBJECT
public:
    // Stores prop and value into the given fields (the dialog's
    // property_name and property_value); "Save and Close" stores the typed
    // value into *value.
    setLocalesProjectSetting(QWidget *parent, QString *propertyName, QString *propertyValue, const QString &prop,
                             const QString &value);

    // Runs the editor; true when "Save and Close" was pressed. In a scripted
    // run the answer is the new value ("Close" or empty: Close; no answer:
    // Save and Close with the value unchanged).
    bool run();

    QLineEdit *value_edit = nullptr;

private:
    QString *m_value;
    QString m_prop;
};

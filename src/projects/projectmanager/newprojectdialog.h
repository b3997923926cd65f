#pragma once
// "New Project...": a name field with a chooser that accepts a new file name
// (created from the project template) or an existing one (overwritten only
// after a question). Refusals go out as messages; "Ok." hands a valid path
// to whoever loads projects.
#include <QDialog>
#include <QMessageBox>

class QLineEdit;

class NewProjectDialog : public QDialog
{
    Q_OBJECT
public:
    explicit NewProjectDialog(QWidget *parent = nullptr);

    void dialog_push_clicked();
    void dialog_push_ok_clicked();
    void dialog_push_cancel_clicked();

    QLineEdit *nameField() const { return m_name; }
    // The answer to the last overwrite question.
    QMessageBox::StandardButton result = QMessageBox::No;

signals:
    void message(const QString &text);
    void projectChosen(const QString &path);

private:
    QLineEdit *m_name;
};

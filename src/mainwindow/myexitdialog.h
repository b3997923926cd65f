#pragma once
// The dialog that Escape opens: Help and Cancel return to the window
// (rejected); Exit accepts, and the main window then ends the process.
#include <QDialog>

class QLabel;
class QPushButton;

class myExitDialog : public QDialog
{
    Q_OBJECT
public:
    explicit myExitDialog(const QString &title, QWidget *parent = nullptr);

    QPushButton *helpButton = nullptr;
    QPushButton *prevButton = nullptr;
    QPushButton *exitButton = nullptr;
    QLabel *hexitText = nullptr;

    // The text a scripted run prints for this dialog.
    QString batchText() const;

private:
    void dropConnections();

    QMetaObject::Connection m_help, m_prev, m_exit;
};

#pragma once
// dbase_TForm: the dialog that translated form classes derive from (in the
// embedded interpreter). readModal() goes through the batch seam: in batch
// mode it prints the form's title and returns at once.
#include <QDialog>

class dbase_TForm : public QDialog
{
    Q_OBJECT
public:
    explicit dbase_TForm(QWidget *parent = nullptr);

    // Shows the form modally; returns when it is closed.
    void readModal();
    // Shows the form without waiting.
    void op_en();
};

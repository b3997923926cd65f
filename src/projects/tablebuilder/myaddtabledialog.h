#pragma once
// The SQL builder's "Add Table" dialog: the tables with rows of the local
// databases (the working directory's "*.db" files) beside the open tables.
#include <QDialog>

class QListWidget;

class myAddTableDialog : public QDialog
{
    Q_OBJECT
public:
    // Lists the tables of `directory` (the working directory when empty).
    explicit myAddTableDialog(QWidget *parent = nullptr, const QString &directory = QString());

    QListWidget *available = nullptr;
    QListWidget *opened = nullptr;

public slots:
    void btn_add_clicked();
    void btn_addsrc_clicked();
    void btn_close_clicked();

private:
    void addHeading(const QString &text);
};

#pragma once
// The "Add Data Source..." dialog; it has no content yet.
#include <QDialog>

class addDataSourceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit addDataSourceDialog(QWidget *parent = nullptr);
};

#pragma once
// The "dBASE Data Tables" tab: the field table of a data table with add and
// remove buttons, its name, data source and query text. Nothing here writes
// a table or a file; the contents live in the widgets.
#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QTableWidget;
class QTableWidgetItem;

class myDataTabWidget : public QWidget
{
    Q_OBJECT
public:
    explicit myDataTabWidget(QWidget *parent = nullptr);

    // Appends "FIELD_<rows>", "Option 1", "10", "0" and an unchecked key.
    static void add_row(QTableWidget *table);
    // Removes the current row; nothing without one.
    static void del_row(QTableWidget *table);

    QTableWidget *table_widget = nullptr;
    QLineEdit *table_name = nullptr;
    QLineEdit *data_source = nullptr;
    QPlainTextEdit *sql_query = nullptr;

public slots:
    void table_btn_add_clicked();
    void table_btn_remove_clicked();
    void table_btn_clearall_clicked();
    void check_if_checkbox_clicked(QTableWidgetItem *item);
};

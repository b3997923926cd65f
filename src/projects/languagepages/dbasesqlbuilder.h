#pragma once
// The dBase page's SQL builder: the button row, the dashboard surface with
// its two table windows, and the join table.
class PageHost;
class QWidget;

QWidget *buildSqlBuilder(QWidget *parent, PageHost &host);

// "Add Table" and "Add Data Source": each opens its dialog modally.
void dbase_builder_btn1_clicked(PageHost &host);
void dbase_builder_btn2_clicked(PageHost &host);

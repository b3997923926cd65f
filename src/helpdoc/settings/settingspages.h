#pragma once
// The 22 Doxygen settings pages: four hand-built Wizard pages (project, mode,
// output, diagrams) and eighteen Expert pages, one per group of Doxygen
// options, built from their element tables. Pages are owned by their parent.
#include "convert.h"
#include "mycustomscrollarea.h"

class QGridLayout;
class QLineEdit;
class QPushButton;

class customScrollView_1 : public myCustomScrollArea
{
    Q_OBJECT
public:
    customScrollView_1(QWidget *parent, const QString &name);

    QWidget *parent_window = nullptr;
    QPushButton *convertButton = nullptr;

    // Convert; the outcome tells a built help file from a refusal or failure.
    ConvertOutcome widget_10_button_1_click();

private:
    QLineEdit *projectRow(QGridLayout *grid, int row, const QString &label, const QString &objectName);
    QLineEdit *folderRow(const QString &label, const QString &objectName, const QString &text);
};

class customScrollView_2 : public myCustomScrollArea
{
    Q_OBJECT
public:
    customScrollView_2(QWidget *parent, const QString &name);
};

class customScrollView_3 : public myCustomScrollArea
{
    Q_OBJECT
public:
    customScrollView_3(QWidget *parent, const QString &name);
};

class customScrollView_4 : public myCustomScrollArea
{
    Q_OBJECT
public:
    customScrollView_4(QWidget *parent, const QString &name);
};

// An Expert page (5 to 22): its rows come from the page's element table.
// Deferred, the rows are built when the page is first shown; they show the
// option store's values then.
class ExpertSettingsPage : public myCustomScrollArea
{
    Q_OBJECT
public:
    ExpertSettingsPage(int number, QWidget *parent, const QString &name, bool deferRows = false);

    void buildRows();
    bool rowsBuilt() const { return m_rowsBuilt; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void fitContentHeight();

    bool m_rowsBuilt = false;
};

// Page 1..22 by number; null for any other number.
myCustomScrollArea *makeSettingsPage(int number, QWidget *parent, const QString &name, bool deferRows = false);

// Where page 1's destination field starts: E:/temp/src/html on Windows, the
// same folders below the system's temporary folder elsewhere.
QString defaultDestinationDir();

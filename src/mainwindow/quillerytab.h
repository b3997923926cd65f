#pragma once
// The Quillery tab: the Wizard and Expert lists beside the Doxygen settings
// pages (1 to 4 and 5 to 22), a click on an entry showing its page, and the
// help panels under them, a search by option name on the Expert tab and
// "Save Doxyfile" below. Built when the tab is first shown.
#include <QVector>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;
class QListWidgetItem;
class QTabWidget;
class myCustomScrollArea;

class QuilleryTab : public QWidget
{
    Q_OBJECT
public:
    explicit QuilleryTab(QWidget *parent = nullptr);

    QTabWidget *inner = nullptr;
    QListWidget *list_widget_1 = nullptr;
    QListWidget *list_widget_2 = nullptr;
    QStringList list_widget_1_elements;
    QStringList list_widget_2_elements;
    QVector<myCustomScrollArea *> sv_1; // sv_1_1 .. sv_1_4
    QVector<myCustomScrollArea *> sv_2; // sv_2_1 .. sv_2_18

    void handle_item_click(QListWidgetItem *item);
    void hideTabItems_1(int index);
    void hideTabItems_2(int index);
    // Shows settings page 1..22 (its list and inner tab too); false for others.
    bool showSettingsPage(int number);

    // The Expert tab's search by option name: the list keeps the pages that
    // hold a match; findOption shows the best match's row (false: none).
    QLineEdit *optionSearch = nullptr;
    void filterExpertList(const QString &text);
    bool findOption(const QString &text);

    // Writes the option values to a Doxyfile the user picks.
    QPushButton *saveDoxyfileButton = nullptr;
    void saveDoxyfileAs();

private:
    QWidget *buildSide(QListWidget *&list, const QStringList &entries, QVector<myCustomScrollArea *> &pages,
                       int firstNumber, bool namedAfterEntry, QWidget *help);
};

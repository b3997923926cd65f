#pragma once
// The editors page of a language (or tool) page: a strip of three buttons
// (open, save, run) above a tab widget that holds the open file's editors,
// the two check boxes and the translate view. It builds its widgets into
// the tab page it is given. The program has one open file: opening a file
// here replaces the one open on any editors page, tab and all.
#include <QObject>
#include <QPointer>

class QListWidget;
class QListWidgetItem;
class QTabWidget;
class QVBoxLayout;
class ButtonWidget;
class EditorTextEdit;

class ApplicationEditorsPage : public QObject
{
    Q_OBJECT
public:
    // window: owner of the page's dialogs; tabPage gets the page's layout.
    ApplicationEditorsPage(QWidget *window, QWidget *tabPage, const QString &pageKey);

    QString text;
    QWidget *window;
    QVBoxLayout *tabs_editor_vlayout;
    QListWidget *tabs_editor_menu;
    ButtonWidget *custom_widget0;
    ButtonWidget *custom_widget1;
    ButtonWidget *custom_widget2;
    QTabWidget *tabs_editor;
    QPointer<EditorTextEdit> focused_widget;

    void on_editor_menu_item_clicked(QListWidgetItem *item);
    QString open_dialog();
    void checkBeforeSave();
    void showNoEditorMessage();

    // Opens path here, as the open button does after its dialog; false when
    // the user kept the unsaved text of the open file.
    bool openFile(const QString &path);
    // The run button.
    void runFile();

private:
    ButtonWidget *addButton(const QString &name);
    void info(const QString &text);
};

/*
 * Runs the editor tab of a page: a button click or key press becomes open, save or run of the one
 * open file. Opening replaces the previous file's tab, builds a main editor with two translation
 * panes and the check boxes, and publishes them in genv.editor, which is shared by all editors
 * pages. The file-level openFileTab is what lets one page remove a tab that lives on another.
 * focused_widget is this page's own view of the open file and turns null once that tab is gone, so
 * saving tests it first.
 */
#include "applicationeditorspage.h"

#include "buttonwidget.h"
#include "editorcheckbox.h"
#include "editorsavebbox.h"
#include "editortextedit.h"
#include "editortranslate.h"
#include "languages.h"
#include "sourcefile.h"
#include "sourcerun.h"

#include <startup/batchseam.h>
#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/unsaveddocuments.h>
#include <startup/unsavedquestion.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The tab of the one open file, on whichever page holds it.
QPointer<QWidget> openFileTab;

} // namespace

// The tab page is the QObject parent, so this object and the widgets built here go away together
// with it.
ApplicationEditorsPage::ApplicationEditorsPage(QWidget *w, QWidget *tabPage, const QString &pageKey)
    : QObject(tabPage), text(pageKey), window(w)
{
    setObjectName(pageKey);
    tabs_editor_vlayout = new QVBoxLayout(tabPage);
    tabs_editor = new QTabWidget(tabPage);
    tabs_editor->setStyleSheet(_(genv.css_tabs));
    tabs_editor->tabBar()->setAccessibleName(QStringLiteral("Open files"));

    tabs_editor_menu = new QListWidget(tabPage);
    tabs_editor_menu->setFlow(QListView::LeftToRight);
    tabs_editor_menu->setStyleSheet(QStringLiteral("background-color:gray;color:black;"));
    tabs_editor_menu->setFixedHeight(64);
    tabs_editor_menu->setContentsMargins(0, 0, 0, 0);
    tabs_editor_menu->setAccessibleName(QStringLiteral("File actions"));
    // The number before the colon decides what a button does; on_editor_menu_item_clicked()
    // compares exactly these texts.
    custom_widget0 = addButton(QStringLiteral("label 1:"));
    custom_widget1 = addButton(QStringLiteral("label 2:"));
    custom_widget2 = addButton(QStringLiteral("label 3:"));
    connect(tabs_editor_menu, &QListWidget::itemClicked, this, &ApplicationEditorsPage::on_editor_menu_item_clicked);
    // From the keyboard: the arrows choose a button, Return or Space presses it.
    for (const char *key : {"Return", "Enter", "Space"}) {
        // Widget context limits the shortcut to the strip itself; with a wider one, Return and
        // Space would be taken from the text editor too.
        auto *press = new QShortcut(QKeySequence(QLatin1String(key)), tabs_editor_menu);
        press->setContext(Qt::WidgetShortcut);
        connect(press, &QShortcut::activated, this, [this] {
            if (QListWidgetItem *item = tabs_editor_menu->currentItem())
                on_editor_menu_item_clicked(item);
        });
    }

    tabs_editor_vlayout->addWidget(tabs_editor_menu);
    tabs_editor_vlayout->addWidget(tabs_editor);

    // Reports the path of the edited file, or an empty list when nothing is open here or nothing
    // was changed. Passing this as the first argument ties the entry to the page.
    UnsavedDocuments::add(this, [this] {
        if (focused_widget && focused_widget->document()->isModified())
            return QStringList{focused_widget->objectName()};
        return QStringList();
    });
}

// The list shows the button widget, but the list item is what gets focus and clicks. The item
// therefore needs the button's size, accessible name and tool tip as well. setItemWidget() gives
// the button to the list.
ButtonWidget *ApplicationEditorsPage::addButton(const QString &name)
{
    auto *button = new ButtonWidget(name);
    auto *item = new QListWidgetItem(tabs_editor_menu);
    item->setSizeHint(button->sizeHint());
    item->setData(Qt::AccessibleTextRole, button->accessibleName());
    item->setToolTip(button->accessibleName());
    tabs_editor_menu->setItemWidget(item, button);
    return button;
}

void ApplicationEditorsPage::on_editor_menu_item_clicked(QListWidgetItem *item)
{
    // The click arrives with the item, so the button is looked up from it; an item without a
    // ButtonWidget is ignored.
    const auto *button = qobject_cast<ButtonWidget *>(tabs_editor_menu->itemWidget(item));
    if (!button)
        return;
    const QString kind = button->kind();
    if (kind == QLatin1String("label 1")) {
        // A cancelled or refused choice comes back as an empty path, whose base name is empty too,
        // and the open file stays as it is.
        const QString path = open_dialog();
        if (!QFileInfo(path).baseName().isEmpty())
            openFile(path);
    } else if (kind == QLatin1String("label 2")) {
        checkBeforeSave();
    } else if (kind == QLatin1String("label 3")) {
        runFile();
    }
}

// The question about unsaved text comes before anything is deleted, so a refusal leaves the old
// tab, the globals and focused_widget as they were. Only then is the old tab removed and the new
// one built. The path is not tested here: a missing file still gets a tab, with an empty editor.
bool ApplicationEditorsPage::openFile(const QString &path)
{
    if (genv.editor.obj_1) {
        const auto *old = qobject_cast<EditorTextEdit *>(genv.editor.obj_1.data());
        if (old && !mayDiscardUnsaved(window, old->document()->isModified()))
            return false;
    }
    // The old file's whole tab goes, on whichever page it was opened.
    delete openFileTab.data();
    // Both deletes accept null, which is what they get while no file has been opened.
    delete genv.editor.obj_1.data();

    auto *tab = new QWidget;
    auto *hlayout = new QHBoxLayout(tab);
    auto *vlayout = new QVBoxLayout;
    genv.editor.hlayout = hlayout;
    genv.editor.vlayout = vlayout;

    auto *check = new EditorCheckBox(tab);
    auto *saveb = new EditorSavebBox(tab);
    genv.editor_check = check;
    genv.editor_saveb = saveb;
    auto *row = new QHBoxLayout;
    // The file's form, or why it is read-only.
    auto *gap = new QLabel(tab);
    gap->setMinimumWidth(280);
    gap->setWordWrap(true);
    row->addWidget(check, 0, Qt::AlignLeft);
    row->addWidget(saveb, 0, Qt::AlignLeft);
    row->addWidget(gap, 1, Qt::AlignLeft);

    // All three editors get the same path. The dot in the second and third key marks them as
    // translation panes, which read the file only when first shown; the plain key makes obj1 the
    // main editor, which reads it at once.
    auto *obj1 = new EditorTextEdit(this, path, text, tab);
    auto *obj2 = new EditorTextEdit(this, path, text + QStringLiteral(".pas"), tab);
    auto *obj3 = new EditorTextEdit(this, path, text + QStringLiteral(".cc"), tab);
    genv.editor.obj_1 = obj1;
    genv.editor.obj_2 = obj2;
    genv.editor.obj_3 = obj3;

    vlayout->addLayout(row);
    vlayout->addWidget(obj1);
    vlayout->addWidget(obj2);
    vlayout->addWidget(obj3);
    // The translate view is given the two panes, not the main editor.
    auto *rightBox = new EditorTranslate(obj2, obj3, tab);
    genv.editor.rightBox = rightBox;
    hlayout->addLayout(vlayout);
    hlayout->addWidget(rightBox);

    // addTab() returns the new index, so the opened file comes to the front.
    tabs_editor->setCurrentIndex(tabs_editor->addTab(tab, QFileInfo(path).baseName()));
    openFileTab = tab;
    // From here on the save button, the unsaved report and the tab name all refer to the main
    // editor; the panes have no part in them.
    focused_widget = obj1;

    const auto showNote = [gap, obj1] {
        gap->setText(obj1->note());
        gap->setToolTip(obj1->note());
        gap->setStyleSheet(obj1->readOnlyNote().isEmpty() ? QString() : QStringLiteral("color:red;"));
    };
    // The editor read the file in its constructor and sent noteChanged before anyone was
    // connected, so the first note has to be fetched by hand.
    showNote();
    connect(obj1, &EditorTextEdit::noteChanged, gap, showNote);
    // The tab names the file, marked "*" while it has unsaved changes.
    const auto showName = [this, tab, obj1] {
        // The index is looked up each time because it can shift; it is -1 when the tab is not in
        // the widget. For /src/menu.prg the title is "menu", and "menu*" while edited.
        const int index = tabs_editor->indexOf(tab);
        if (index >= 0)
            tabs_editor->setTabText(index, QFileInfo(obj1->objectName()).baseName()
                                               + (obj1->document()->isModified() ? QStringLiteral("*") : QString()));
    };
    connect(obj1->document(), &QTextDocument::modificationChanged, tab, showName);
    connect(obj1, &EditorTextEdit::fileSwitched, tab, showName);
    return true;
}

// The checks run from cheapest to most serious: no editor, read-only, unchanged, the user's
// consent, file still there. Only after all of them is the text written.
void ApplicationEditorsPage::checkBeforeSave()
{
    if (!focused_widget) {
        showNoEditorMessage();
        return;
    }
    if (!focused_widget->readOnlyNote().isEmpty()) {
        messageBox(window, QMessageBox::Warning, QStringLiteral("Warning"), focused_widget->note());
        return;
    }
    // A file nobody edited is not written again.
    if (!focused_widget->document()->isModified()) {
        messageBox(window, QMessageBox::Information, QStringLiteral("Information"),
                   QStringLiteral("Nothing was changed; the file is left as it is."));
        return;
    }
    if (messageBox(window, QMessageBox::Question, QStringLiteral("Confirmation"),
                   QStringLiteral("The source file content will be overwrite if you choose YES !\n"
                                  "Would you save the current content ?"),
                   QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // Written exactly where it was checked: "\\" is a legal name character here.
    const QString path = focused_widget->objectName();
    const QString failed = _("Error: file could not be saved:") + QLatin1Char('\n') + path + QLatin1Char('.');
    // Saving overwrites an existing file only; one that was removed in the meantime is reported
    // and not created anew.
    if (!QFileInfo(path).isFile()) {
        messageBox(window, QMessageBox::Warning, QStringLiteral("Warning"), failed);
        return;
    }
    try {
        // The result is not used: a user who declines to overwrite a file changed by another
        // program gets no further message. Failures arrive as exceptions and are shown with their
        // reason.
        focused_widget->saveToFile();
    } catch (const KestromError &e) {
        messageBox(window, QMessageBox::Warning, QStringLiteral("Warning"), failed + QLatin1Char('\n') + e.message());
    }
}

void ApplicationEditorsPage::runFile()
{
    if (!runOpenFile(text))
        showNoEditorMessage();
}

void ApplicationEditorsPage::info(const QString &message)
{
    messageBox(window, QMessageBox::Question, QStringLiteral("Information"), message);
}

// Returns the path of an existing regular file, or an empty string after telling the user why
// there is none.
QString ApplicationEditorsPage::open_dialog()
{
    const QStringList filters = editorFileFilters(text);
    QString result;
    // A batch run goes through the getOpenFileName() wrapper; the styled dialog below is for a
    // user at the screen.
    if (seam::isBatch()) {
        result = getOpenFileName(window, QStringLiteral("Open File"), QString(), filters.join(QStringLiteral(";;")));
    } else {
        QFileDialog dialog(window, QStringLiteral("Open File"));
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setStyleSheet(_("QFileDlog"));
        dialog.setViewMode(QFileDialog::Detail);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setNameFilters(filters);
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            result = dialog.selectedFiles().constFirst();
    }
    if (result.isEmpty()) {
        info(_("no source file given.\n"));
        return QString();
    }
    // Needed because AnyFile mode also accepts a typed name that does not exist.
    if (!QFileInfo(result).isFile()) {
        info(_("You selected a file, that can not be open.\nno file will be open."));
        return QString();
    }
    return result;
}

void ApplicationEditorsPage::showNoEditorMessage()
{
    messageBox(window, QMessageBox::Warning, QStringLiteral("Warning"), _("no editor open - do nothing."));
}

/*
 * Handles a click on the button by turning a chosen path into the project file setting. A click
 * runs chooseProjectFile, then checks that the path is an existing file, and after that looks up
 * the page's field. A cancel, an unusable path or a missing field ends the click with
 * doxygen_project_file unchanged. The page is held by a guarded pointer, so a page already
 * destroyed counts as one without the field.
 */
#include "myellipsebutton.h"

#include <startup/batchseam.h>
#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/genv.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QTreeView>

namespace {
const QStringList &nameFilters()
{
    static const QStringList filters = {QStringLiteral("Program Files (*.pro)"),
                                        QStringLiteral("Text Files (*.txt)"),
                                        QStringLiteral("All Files (*)")};
    return filters;
}
} // namespace

MyEllipseButton::MyEllipseButton(QWidget *page, const QFont &font, int mode, QWidget *parent)
    : QPushButton(QStringLiteral("..."), parent)
    , m_page(page)
    , m_mode(mode)
{
    setFont(font);
    setFixedWidth(36);
    setMinimumHeight(36);
    // Connected first, so it runs before whatever the page connects.
    connect(this, &QPushButton::clicked, this, &MyEllipseButton::ellipseClicked);
}

QString MyEllipseButton::chooseProjectFile(QWidget *parent)
{
    const QString title = _("Open Project File");
    // A batch run takes the filters as one string, with ";;" between the entries as Qt's file
    // dialogs write them.
    if (seam::isBatch())
        return getOpenFileName(parent, title, QString(), nameFilters().join(QStringLiteral(";;")));
    QFileDialog dialog(parent, title);
    // Must stay off: a native dialog has no Qt child views for the loops below to find.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setStyleSheet(_("QFileDlog"));
    // AnyFile also accepts a name that does not exist, which is why ellipseClicked tests the path
    // itself.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setNameFilters(nameFilters());
    for (auto *view : dialog.findChildren<QListView *>())
        view->setIconSize(QSize(20, 20));
    for (auto *view : dialog.findChildren<QTreeView *>())
        view->setIconSize(QSize(20, 20));
    if (execDialog(dialog) != QDialog::Accepted)
        return QString();
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

void MyEllipseButton::ellipseClicked()
{
    const QString path = chooseProjectFile(this);
    if (path.isEmpty()) {
        messageBox(this, QMessageBox::Question, QStringLiteral("Information"), _("no source file given.\n"));
        return;
    }
    if (!QFileInfo(path).isFile()) {
        messageBox(this, QMessageBox::Question, QStringLiteral("Information"),
                   _("You selected a file, that can not be open.\nno file will be open."));
        return;
    }
    QLineEdit *field = projectNameField();
    if (!field)
        return;
    // In other modes the chosen path is dropped and the text already in the field is used.
    if (m_mode == 2)
        field->setText(path);
    doxygen_project_file = field->text();
}

QLineEdit *MyEllipseButton::projectNameField() const
{
    return m_page ? m_page->findChild<QLineEdit *>(QStringLiteral("tab0_fold_edit2")) : nullptr;
}

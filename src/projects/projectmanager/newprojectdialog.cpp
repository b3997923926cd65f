/*
 * Lets the user name a project file and reports the outcome through signals. The chooser button
 * checks the name, writes the project template where needed and puts the path in the name field.
 * "Ok." then checks whatever the field holds, since it can also be typed by hand, and emits
 * projectChosen. Refusals are emitted as message, so the owner has to connect both signals.
 */
#include "newprojectdialog.h"

#include "projectstore.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/errors.h>
#include <startup/genv.h>
#include <startup/safesave.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCodec>
#include <QVBoxLayout>

namespace {
const QString commandAborted = QStringLiteral("\nCommand aborted.");

// True when the file opens and its bytes decode as UTF-8; an empty file passes. The converter
// state is what reveals bad bytes, which toUnicode would otherwise replace silently. A Latin-1 "ä"
// (byte E4) followed by a plain letter counts as invalid, because E4 announces two continuation
// bytes.
bool readableAsUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    QTextCodec::ConverterState state;
    QTextCodec::codecForName("UTF-8")->toUnicode(bytes.constData(), bytes.size(), &state);
    return state.invalidChars == 0;
}
} // namespace

NewProjectDialog::NewProjectDialog(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("New Project..."));
    setModal(true);
    auto *v = new QVBoxLayout(this);

    auto *nameRow = new QHBoxLayout;
    m_name = new QLineEdit(this);
    m_name->setStyleSheet(_("editfield_css"));
    auto *choose = new QPushButton(QStringLiteral("..."), this);
    choose->setMinimumHeight(28);
    choose->setFont(QFont(genv.v__app__font_edit, 10));
    connect(choose, &QPushButton::clicked, this, &NewProjectDialog::dialog_push_clicked);
    nameRow->addWidget(m_name);
    nameRow->addWidget(choose);

    auto *label = new QLabel(QStringLiteral("Please input the Project name:"), this);
    QFont labelFont(QStringLiteral("Arial"), 10);
    labelFont.setBold(true);
    label->setFont(labelFont);
    v->addWidget(label);
    v->addLayout(nameRow);

    auto *buttons = new QHBoxLayout;
    auto *ok = new QPushButton(QStringLiteral("Ok."), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton *b : {ok, cancel}) {
        b->setMinimumHeight(32);
        b->setFont(QFont(QStringLiteral("Arial"), 11));
        buttons->addWidget(b);
    }
    connect(ok, &QPushButton::clicked, this, &NewProjectDialog::dialog_push_ok_clicked);
    connect(cancel, &QPushButton::clicked, this, &NewProjectDialog::dialog_push_cancel_clicked);
    v->addLayout(buttons);
}

void NewProjectDialog::dialog_push_clicked()
{
    // The chooser's own overwrite prompt is switched off because this method asks that question
    // itself further down.
    QString path = getSaveFileName(this, QStringLiteral("Create new Project File"), QString(),
                                   QStringLiteral("All Files (*);;Project Files (*.pro)"),
                                   QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite);
    if (path.isEmpty())
        return;
    // A bare new name gets the suffix; any other suffix is refused.
    if (QFileInfo(path).suffix().isEmpty() && !QFileInfo::exists(path))
        path += QStringLiteral(".pro");
    // With no such file present, "demo" has become "demo.pro" by now. An existing file "demo" was
    // left as it is and is refused here, as is "demo.PRO", because the comparison is
    // case-sensitive.
    if (!path.endsWith(QStringLiteral(".pro"))) {
        emit message(QStringLiteral("Error: Project file must have .pro as suffix in file name.") + commandAborted);
        return;
    }
    // A new name is created at once; an existing file only after the question.
    const bool existed = QFileInfo::exists(path);
    if (existed) {
        result = ::messageBox(this, QMessageBox::Information, QStringLiteral("Information"),
                              QStringLiteral("Info: the file you choose already exists.\nDid you would like overwrite it ?"),
                              QMessageBox::No | QMessageBox::Yes);
        // Catches a folder whose name ends in .pro, which passes the suffix check and counts as
        // existing; it must not reach safeSave.
        if (!QFileInfo(path).isFile()) {
            emit message(QStringLiteral("Error: you choose a file name that is not a file.\nMaybe it is a directory ?\n\n"
                                        "Command aborted"));
            return;
        }
    }
    // Answering No skips the write but still takes the path below, so an existing project can be
    // chosen with its content untouched.
    if (!existed || result == QMessageBox::Yes) {
        try {
            safeSave(path, ProjectStore::templateBytes());
        } catch (const KestromError &e) {
            emit message(QStringLiteral("Error: file could not be open in write-mode:\n") + path + commandAborted
                         + QLatin1Char('\n') + e.message());
            return;
        }
    }
    // Reached only when the file was kept or written successfully; each refusal above leaves the
    // field's old text.
    m_name->setText(path);
}

void NewProjectDialog::dialog_push_ok_clicked()
{
    const QString path = m_name->text().trimmed();
    if (path.isEmpty()) {
        emit message(QStringLiteral("Error: no project file given.") + commandAborted);
        return;
    }
    // Unlike the chooser, this path creates nothing: a typed name must already exist, and no
    // suffix is added or checked.
    if (!QFileInfo::exists(path)) {
        emit message(QStringLiteral("Error: project file does not exists.") + commandAborted);
        return;
    }
    if (!QFileInfo(path).isFile()) {
        // The field is emptied for a folder, while the other refusals leave the text so that it
        // can be corrected.
        m_name->clear();
        emit message(QStringLiteral("Error: project file is not a normal file object.") + commandAborted);
        return;
    }
    if (!readableAsUtf8(path)) {
        emit message(QStringLiteral("Error: file could not be open:\n") + path + QStringLiteral("\n\nCommand aborted."));
        return;
    }
    emit projectChosen(path);
}

// The owner may keep the dialog and show it again, so the name is cleared before closing.
void NewProjectDialog::dialog_push_cancel_clicked()
{
    m_name->clear();
    reject();
}

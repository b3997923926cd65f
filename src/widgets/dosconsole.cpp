#include "dosconsole.h"

#include "dosconsolewindow.h"

#include <startup/batchseam.h>
#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/genv.h>
#include <startup/output.h>

#include <QFont>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

DOSConsole::DOSConsole(QWidget *parent)
    : QDialog(nullptr)
{
    Q_UNUSED(parent);
    auto *layout = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *right = new QVBoxLayout;

    m_printerBox = new QListWidget(this);
    m_printerBox->setMaximumWidth(100);
    left->addWidget(m_printerBox);

    win = new DOSConsoleWindow(this);
    win->setReadOnly(true);
    m_close = new QPushButton(_("Close"), this);
    m_close->setMinimumHeight(32);
    m_close->setFont(QFont(genv.v__app__font_edit, 10));
    connect(m_close, &QPushButton::clicked, this, &DOSConsole::btn_close_clicked);
    right->addWidget(win);
    right->addWidget(m_close);

    layout->addLayout(left);
    layout->addLayout(right);
}

void DOSConsole::btn_close_clicked()
{
    close();
}

QStringList DOSConsole::batchLines() const
{
    QStringList lines;
    lines << QStringLiteral("--- console ---");
    lines << win->screenLines();
    lines << QStringLiteral("--- end console ---");
    return lines;
}

int DOSConsole::exec()
{
    if (seam::isBatch()) {
        if (m_batchWaiter)
            m_batchWaiter();
        for (const QString &line : batchLines())
            printLine(line);
        return QDialog::Accepted;
    }
    isApplicationInit();
    return QDialog::exec();
}

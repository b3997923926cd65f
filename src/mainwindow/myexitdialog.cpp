#include "myexitdialog.h"

#include <startup/catalogue.h>
#include <startup/genv.h>
#include <startup/output.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

myExitDialog::myExitDialog(const QString &title, QWidget *parent)
    : QDialog(parent)
{
    setWindowTitle(title);
    QFont font(genv.v__app__font, 10);
    font.setBold(true);
    setFont(font);
    // Owned by the main window, whose style sheet reaches this dialog too;
    // under a style sheet the dialog's font no longer passes to its children.

    auto *row = new QHBoxLayout(this);
    auto *column = new QVBoxLayout;
    helpButton = new QPushButton(_("&Help"), this);
    prevButton = new QPushButton(_("&Cancel"), this);
    exitButton = new QPushButton(_("&Exit"), this);
    for (QPushButton *b : {helpButton, prevButton, exitButton}) {
        b->setAutoDefault(true);
        b->setFont(font);
        b->setMinimumSize(110, 30);
        column->addWidget(b);
    }
    column->addStretch();
    // Return keeps the program: Cancel is the default and has the focus, so
    // Exit needs its own click or key.
    prevButton->setDefault(true);
    prevButton->setFocus();
    hexitText = new QLabel(_("Would you realy exit the Application?"), this);
    hexitText->setFont(font);
    hexitText->setMargin(12);
    row->addLayout(column);
    row->addWidget(hexitText, 1);

    m_help = connect(helpButton, &QPushButton::clicked, this, &QDialog::reject);
    m_prev = connect(prevButton, &QPushButton::clicked, this, &QDialog::reject);
    m_exit = connect(exitButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(this, &QDialog::finished, this, &myExitDialog::dropConnections);
}

QString myExitDialog::batchText() const
{
    return hexitText->text() + QStringLiteral("\n[") + helpButton->text() + QStringLiteral("] [")
           + prevButton->text() + QStringLiteral("] [") + exitButton->text() + QLatin1Char(']');
}

void myExitDialog::dropConnections()
{
    for (QMetaObject::Connection *c : {&m_help, &m_prev, &m_exit}) {
        if (!disconnect(*c))
            printLine(QStringLiteral("exit dialog: a button connection could not be removed."));
    }
}

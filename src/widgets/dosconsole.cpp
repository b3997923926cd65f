/*
 * Builds a dialog around a text screen and decides in exec() whether to show it or print it. The
 * stored handler m_stop sets how the dialog behaves: while it is set, the Stop button shows and
 * the stop keys call it; while it is empty, those keys keep their usual effect. Keys reach
 * isStopKey() by two paths, the event filter when the screen has the focus and keyPressEvent()
 * otherwise.
 */
#include "dosconsole.h"

#include "dosconsolewindow.h"

#include <startup/batchseam.h>
#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/genv.h>
#include <startup/output.h>

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QProgressBar>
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
    m_stopButton = new QPushButton(_("Stop"), this);
    m_stopButton->setMinimumHeight(32);
    m_stopButton->setFont(m_close->font());
    m_stopButton->hide();
    connect(m_stopButton, &QPushButton::clicked, this, &DOSConsole::stop);
    m_progress = new QProgressBar(this);
    m_progress->setTextVisible(true);
    m_progress->hide();
    // The screen takes keys first; Ctrl+C there would only copy.
    win->installEventFilter(this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_stopButton);
    buttons->addWidget(m_close);
    right->addWidget(win);
    right->addWidget(m_progress);
    right->addLayout(buttons);

    layout->addLayout(left);
    layout->addLayout(right);
}

void DOSConsole::btn_close_clicked()
{
    // QDialog treats a close as a reject, so a modal exec() then returns Rejected. The stop
    // handler is not called.
    close();
}

void DOSConsole::setStopHandler(std::function<void()> stop)
{
    m_stop = std::move(stop);
    m_stopButton->setVisible(bool(m_stop));
}

void DOSConsole::stop()
{
    if (m_stop)
        m_stop();
}

void DOSConsole::setProgress(int done, int total, const QString &text)
{
    // The range comes first because QProgressBar ignores a value outside it. With 7 of 5 the bar
    // shows 5; a total of 0 gives the range 0 to 0, which Qt draws as a busy bar.
    m_progress->setRange(0, total);
    m_progress->setValue(total > 0 ? qBound(0, done, total) : 0);
    m_progress->setFormat(text);
    m_progress->show();
}

bool DOSConsole::isStopKey(const QKeyEvent *event) const
{
    if (!m_stop)
        return false;
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Cancel:
        return true;
    // These count only together with Control, so a plain C is passed on. Other modifiers do not
    // matter: Ctrl+Shift+C stops too.
    case Qt::Key_C:
    case Qt::Key_Pause:
        return control;
    default:
        return false;
    }
}

void DOSConsole::keyPressEvent(QKeyEvent *event)
{
    if (isStopKey(event)) {
        stop();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool DOSConsole::eventFilter(QObject *watched, QEvent *event)
{
    // Accepting the ShortcutOverride makes Qt send the key on as a KeyPress instead of triggering
    // a shortcut. The handler runs only for the KeyPress, so the two events call it once.
    if (watched == win && (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
        && isStopKey(static_cast<QKeyEvent *>(event))) {
        if (event->type() == QEvent::KeyPress)
            stop();
        event->accept();
        return true;
    }
    return QDialog::eventFilter(watched, event);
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

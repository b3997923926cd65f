/*
 * Checks at a chosen interval whether a path exists, driven by a one-second timer that also feeds
 * a countdown label. Starting copies the chosen seconds into interval and currentTime; each tick
 * lowers currentTime, and at zero the check runs and the count begins again. The result is printed
 * as a line and not remembered, so an unchanged state is reported anew each time.
 */
#include "filewatcher.h"

#include <startup/catalogue.h>
#include <startup/genv.h>
#include <startup/output.h>

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

FileWatcher::FileWatcher(QLineEdit *pathField, QWidget *parent)
    : QObject(parent), tab1_path_lineEdit(pathField)
{
    const QString css = _(genv.css_button_style);
    tab1_startButton = new QPushButton(QStringLiteral("Start"), parent);
    tab1_stopButton = new QPushButton(QStringLiteral("Stop"), parent);
    tab1_startButton->setStyleSheet(css);
    tab1_stopButton->setStyleSheet(css);
    tab1_timeComboBox = new QComboBox(parent);
    tab1_timeComboBox->addItems({QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"),
                                 QStringLiteral("25"), QStringLiteral("30"), QStringLiteral("60"),
                                 QStringLiteral("120")});
    tab1_timeComboBox->setMaximumWidth(49);
    tab1_timeComboBox->setStyleSheet(css);
    tab1_countdownLabel = new QLabel(QStringLiteral("Select time:"), parent);
    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &FileWatcher::updateCountdown);
    connect(tab1_startButton, &QPushButton::clicked, this, &FileWatcher::startWatching);
    connect(tab1_stopButton, &QPushButton::clicked, this, &FileWatcher::stopWatching);
}

void FileWatcher::startWatching()
{
    // The box is read only here, so another choice takes effect at the next Start; pressing Start
    // during a run begins a full count again.
    interval = tab1_timeComboBox->currentText().toInt();
    currentTime = interval;
    updateCountdownLabel();
    timer->start(1000);
}

void FileWatcher::stopWatching()
{
    timer->stop();
    tab1_countdownLabel->setText(QStringLiteral("Select time."));
}

void FileWatcher::updateCountdown()
{
    currentTime -= 1;
    // With 10 chosen, the label goes from 10 down to 1; the tenth tick runs the check and shows 10
    // again, never 0.
    if (currentTime <= 0) {
        currentTime = interval;
        checkFileExistence();
    }
    updateCountdownLabel();
}

void FileWatcher::updateCountdownLabel()
{
    tab1_countdownLabel->setText(QStringLiteral("Next check in: ") + QString::number(currentTime)
                                 + QStringLiteral(" Seconds"));
}

void FileWatcher::checkFileExistence()
{
    // A field that has been destroyed reads as null here and counts as an empty path, reported as
    // not found.
    const QString path = tab1_path_lineEdit ? tab1_path_lineEdit->text() : QString();
    const bool exists = !path.isEmpty() && QFileInfo::exists(path);
    printLine(QStringLiteral("File ") + path + (exists ? QStringLiteral(" exists.") : QStringLiteral(" not found.")));
}

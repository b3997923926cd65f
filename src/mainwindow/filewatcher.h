#pragma once
// The polling file watcher of the Pre-/Post Actions tab: every interval
// seconds it reports whether the watched path exists, and counts down to the
// next check in its label. It runs no actions.
#include <QObject>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWidget;

class FileWatcher : public QObject
{
    Q_OBJECT
public:
    // Builds the controls (parents: `parent`); the watched path is read from `pathField`.
    FileWatcher(QLineEdit *pathField, QWidget *parent);

    QTimer *timer = nullptr;
    int interval = 0;
    int currentTime = 0;
    QComboBox *tab1_timeComboBox = nullptr;
    QLabel *tab1_countdownLabel = nullptr;
    QPushButton *tab1_startButton = nullptr;
    QPushButton *tab1_stopButton = nullptr;
    QPointer<QLineEdit> tab1_path_lineEdit;

    void startWatching();
    void stopWatching();
    void updateCountdown();
    void updateCountdownLabel();
    void checkFileExistence();
};

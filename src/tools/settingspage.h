#pragma once
// The settings page: the help tool's download page (opened with the system's
// browser), a folder field and its button.
#include <QWidget>

class SettingsPage : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsPage(QWidget *parent = nullptr);

    // The address the download button opens.
    static QString downloadAddress();
    void downloadCHMTool();

signals:
    // The browser could not be started; the text says why.
    void openFailed(const QString &why);
};

#pragma once
// The web server page: a server tree, one tab per server (IIS, Apache 2,
// Tomcat) with start, stop and repair-message buttons that only trace, and
// a list of elements on the right.
#include <QVector>
#include <QWidget>

class QListWidget;

class WebServerPage : public QWidget
{
    Q_OBJECT
public:
    explicit WebServerPage(QWidget *parent = nullptr);

    void iis_server_start();
    void apache_server_start();
    void tomcat_server_start();
    void iis_server_stop();
    void apache_server_stop();
    void tomcat_server_stop();
    void iis_send_clients();
    void apache_send_clients();
    void tomcat_send_clients();

    // The icon texts: centred with blanks to the longest text plus 3.
    static QStringList iconTexts();
    // The icon list of each server tab.
    const QVector<QListWidget *> &iconLists() const { return m_iconLists; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    using Handler = void (WebServerPage::*)();
    QWidget *buildServerTab(Handler start, Handler stop, Handler send);

    QVector<QListWidget *> m_iconLists;
};

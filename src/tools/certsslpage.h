#pragma once
// The SSL certificate page's first tab: a sample certificate tree and the
// "Create SSL" and "Create CA" forms. Its buttons only trace. The CA password
// comes from the setting [certssl] ca_password, is shown as dots and is never
// printed.
#include <QWidget>

#include <initializer_list>
#include <utility>

class QHBoxLayout;
class QLineEdit;
class QTreeWidget;

class CertSslPage : public QWidget
{
    Q_OBJECT
public:
    explicit CertSslPage(QWidget *parent = nullptr);

    void on_click_cert_new();
    void on_click_cert_add();
    void on_click_cert_del();
    void on_click_saveca_ca();
    void on_click_create_ca();
    void on_click_delete_ca();
    void on_click_cleara_ca();

    QTreeWidget *certificates() const { return m_tree; }
    QLineEdit *passwordField() const { return m_password; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    using TraceButton = std::pair<const char *, void (CertSslPage::*)()>;
    QHBoxLayout *traceRow(QWidget *tab, std::initializer_list<TraceButton> buttons);
    QWidget *buildCreateSsl();
    QWidget *buildCreateCa();

    QTreeWidget *m_tree = nullptr;
    QLineEdit *m_password = nullptr;
    bool m_columnsSized = false;
};

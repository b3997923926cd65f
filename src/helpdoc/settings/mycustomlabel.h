#pragma once
// The help label of one option: it shows the option's name; hovering puts the
// option's help text into the shared help panel (genv.sv_help), and a release
// of the mouse opens the option's entry of the Doxygen manual. An option
// that differs from its default shows in red.
#include <QLabel>

class myCustomLabel : public QLabel
{
    Q_OBJECT
public:
    myCustomLabel(const QString &text, int helpID, const QString &helpText, QWidget *parent = nullptr);

    int helpID = 0;
    QString helpText;
    QString helpToken;
    QString helpAnchor;

    // Marks an option that differs from its default.
    void setChanged(bool changed);
    bool isChanged() const { return m_changed; }

    // Address of the manual's configuration page.
    static QString manualAddress();

protected:
    void enterEvent(QEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    bool m_changed = false;
};

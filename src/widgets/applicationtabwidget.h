#pragma once
// A page of the main area: a hidden tab widget in the tabs_css style with one
// empty page widget per label, kept in `tabs` for the builders that fill them.
#include <QTabWidget>
#include <QVector>

class ApplicationTabWidget : public QTabWidget
{
    Q_OBJECT
public:
    explicit ApplicationTabWidget(const QStringList &labels, QWidget *parent = nullptr);

    // The i-th page widget (from 0), or null outside the range.
    QWidget *getTab(int i) const;

    QVector<QWidget *> tabs;
};

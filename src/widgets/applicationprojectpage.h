#pragma once
// Fills the project tab of a language page: a margin-free vertical layout on
// the tab page holding the project widget that `factory` makes. The factory
// lives in a higher layer (the project manager); when it throws, the error
// goes to the exception dialog and the tab stays empty, so the page is built
// on without it. Owned by the tab page.
#include <QObject>

#include <functional>

class QVBoxLayout;
class QWidget;

class ApplicationProjectPage : public QObject
{
    Q_OBJECT
public:
    // Makes the project widget for a tab page and page key; null leaves it empty.
    using Factory = std::function<QWidget *(QWidget *tabPage, const QString &pageKey)>;

    ApplicationProjectPage(QWidget *tabPage, const QString &pageKey, const Factory &factory);

    QVBoxLayout *layout() const { return m_layout; }
    // The project widget, or null when none was made.
    QWidget *projectWidget() const { return m_widget; }

private:
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_widget = nullptr;
};

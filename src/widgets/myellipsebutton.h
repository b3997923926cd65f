#pragma once
// The "..." button that chooses a project file. Its own click handling runs
// before any handler a page connects later: it asks for a file, in mode 2
// puts the path into the owning page's project name field (the QLineEdit
// named "tab0_fold_edit2" below the page), and in every mode copies that
// field's text into doxygen_project_file.
#include <QPointer>
#include <QPushButton>

class QLineEdit;

class MyEllipseButton : public QPushButton
{
    Q_OBJECT
public:
    MyEllipseButton(QWidget *page, const QFont &font, int mode, QWidget *parent = nullptr);

    int mode() const { return m_mode; }

    // The file the user chose, or empty after a cancel.
    static QString chooseProjectFile(QWidget *parent);

private:
    void ellipseClicked();
    QLineEdit *projectNameField() const;

    QPointer<QWidget> m_page;
    int m_mode;
};

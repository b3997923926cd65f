#pragma once
// A place holder for a heavy widget (a web view, say): the factory runs the
// first time the place becomes visible, and its widget fills the place.
// Until then nothing of the heavy part is loaded.
#include <QWidget>

#include <functional>

class LazyWidget : public QWidget
{
    Q_OBJECT
public:
    using Factory = std::function<QWidget *(QWidget *parent)>;

    explicit LazyWidget(Factory factory, QWidget *parent = nullptr);

    bool isBuilt() const { return m_content != nullptr; }
    // The built widget; null before the first show.
    QWidget *content() const { return m_content; }
    // Builds now (also used by code that needs the content before a show).
    QWidget *build();

signals:
    void built(QWidget *content);

protected:
    void showEvent(QShowEvent *e) override;

private:
    Factory m_factory;
    QWidget *m_content = nullptr;
};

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
    // Apart: the factory gets no parent and the widget is moved in after;
    // the style sheets above it then apply as they do to a widget made
    // before them, so it looks as if it had been built with the window.
    enum class Placement { InPlace, Apart };

    explicit LazyWidget(Factory factory, QWidget *parent = nullptr, Placement placement = Placement::InPlace);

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
    void takeThePlacesTurn(QWidget *content);

    Factory m_factory;
    Placement m_placement;
    QWidget *m_content = nullptr;
};

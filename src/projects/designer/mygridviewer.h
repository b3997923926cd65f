#pragma once
// The design area: the object inspector (object tree over the property and
// event sheets) on the left, the design surface in the middle, scroll marks
// around it. Display only: no inspector field is tied to a control.
#include <QWidget>

class QTabWidget;
class QTreeWidget;
class QVBoxLayout;
class myGridViewerOverlay;

class myGridViewer : public QWidget
{
    Q_OBJECT
public:
    explicit myGridViewer(QWidget *parent = nullptr);

    // Gives a widget the light grey look of the inspector's labels.
    static void set_style(QWidget *widget);

    myGridViewerOverlay *content = nullptr;
    QTreeWidget *object_inspector = nullptr;
    QTabWidget *property_page = nullptr;
    QVBoxLayout *property_list = nullptr;
    QVBoxLayout *event_list = nullptr;

private:
    QWidget *buildInspector();
    QVBoxLayout *addSheet(const QString &label);
};

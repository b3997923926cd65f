#pragma once
// The rows of the designer's three sheets. Each adds itself to the viewer's
// object tree, property sheet or event sheet, in the order it is called.
#include <QString>

class QCheckBox;
class QWidget;
class myGridViewer;

// Property editors by kind.
enum PropertyKind { NumberProperty = 1, TextProperty = 2, FlagProperty = 3, ColourProperty = 4 };

// A top-level object tree row (text, value) with its two children.
void addInspectorItem(myGridViewer &viewer, const QString &text, int value);
// A category heading of the property sheet.
QWidget *addPropertyCat(myGridViewer &viewer, const QString &text);
// A property row: the name label and the editor of its kind.
QWidget *addProperty(myGridViewer &viewer, int kind, const QString &text);
// An event row: name label, text field and "E" button.
QWidget *addEventField(myGridViewer &viewer, const QString &text);

// The text a flag property's check box shows for its state.
QString checkBoxText(bool checked);

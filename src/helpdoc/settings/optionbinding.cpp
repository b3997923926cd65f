/*
 * Store and widget are joined in both directions. The follow helper carries the store-to-widget
 * half for the three bind functions: it fills the widget once and again on each valueChanged for
 * its option. The bind functions then connect the way back, from a widget's change signal or the
 * label's reset action. A change does not circle endlessly, because the store emits only when the
 * new value differs from the one it holds.
 */
#include "optionbinding.h"

#include "mycustomlabel.h"
#include "optionstore.h"

#include <helpdoc/optionwidgetvalue.h>
#include <startup/catalogue.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace {
constexpr char kBoundOption[] = "doxygenOption";

// Calls update for every change of the option while the widget lives.
template<class F>
void follow(QWidget *w, const QString &option, F update)
{
    w->setProperty(kBoundOption, option);
    update();
    // The widget is the context object, so Qt drops the connection when it is destroyed and update
    // never runs with a dead pointer.
    QObject::connect(&doxygenOptions(), &DoxygenOptionStore::valueChanged, w, [option, update](const QString &name) {
        if (name == option)
            update();
    });
}

QStringList lines(const QTextEdit *box)
{
    // Splitting an empty text would give one empty item, so an empty box is turned into an empty
    // list by hand.
    const QString text = box->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}
} // namespace

QString resetOptionText()
{
    return _("Reset to default");
}

bool isBoundToOption(const QWidget *w)
{
    return w && w->property(kBoundOption).isValid();
}

void bindOptionWidget(QWidget *w, const QString &option)
{
    // Filling the widget before its change signal is connected keeps the first fill from being
    // written back to the store.
    follow(w, option, [w, option] { setOptionWidgetValue(w, doxygenOptions().value(option)); });
    const auto store = [option](const QString &value) { doxygenOptions().setValue(option, value); };
    if (auto *edit = qobject_cast<QLineEdit *>(w))
        QObject::connect(edit, &QLineEdit::textChanged, w, store);
    else if (auto *box = qobject_cast<QCheckBox *>(w))
        QObject::connect(box, &QCheckBox::toggled, w,
                         [store](bool on) { store(on ? QStringLiteral("YES") : QStringLiteral("NO")); });
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        QObject::connect(combo, &QComboBox::currentTextChanged, w, store);
    else if (auto *spin = qobject_cast<QSpinBox *>(w))
        QObject::connect(spin, qOverload<int>(&QSpinBox::valueChanged), w,
                         [store](int n) { store(QString::number(n)); });
}

void bindOptionList(QTextEdit *box, const QString &option)
{
    follow(box, option, [box, option] {
        const QStringList items = doxygenOptions().items(option);
        if (lines(box) != items)
            box->setPlainText(items.join(QLatin1Char('\n')));
    });
    // Typing comes back through valueChanged, but the lines then equal the items, so the text is
    // not set again and the cursor stays put.
    QObject::connect(box, &QTextEdit::textChanged, box,
                     [box, option] { doxygenOptions().setItems(option, lines(box)); });
}

void bindOptionLabel(myCustomLabel *label, const QString &option)
{
    follow(label, option, [label, option] { label->setChanged(!doxygenOptions().isDefault(option)); });
    auto *reset = new QAction(resetOptionText(), label);
    QObject::connect(reset, &QAction::triggered, label, [option] { doxygenOptions().reset(option); });
    label->addAction(reset);
    label->setContextMenuPolicy(Qt::ActionsContextMenu);
}

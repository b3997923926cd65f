/*
 * Radio buttons decide which of two editor panes, supplied by the caller, is visible. Each
 * button's toggled signal reaches onToggled(), which has showPane() show the matching pane and
 * hide the other, or hide both for byte-code. A pane loses its text when it is shown, not when it
 * is hidden. The panes are held by QPointer, so one destroyed elsewhere reads as null and is
 * skipped.
 */
#include "editortranslate.h"

#include "editortextedit.h"
#include "minimap.h"

#include <startup/catalogue.h>
#include <startup/genv.h>

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

EditorTranslate::EditorTranslate(QPlainTextEdit *pascalPane, QPlainTextEdit *cppPane, QWidget *parent)
    : QWidget(parent), m_pascal(pascalPane), m_cpp(cppPane)
{
    setFont(QFont(genv.v__app__font, 11));
    setFixedWidth(220);
    setContentsMargins(0, 0, 0, 0);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *group = new QGroupBox(_(" Choose a Translation: "), this);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(new QLabel(QStringLiteral(" "), group));
    const auto radio = [&](const char *text, const char *name) {
        auto *r = new QRadioButton(_(text), group);
        r->setObjectName(QLatin1String(name));
        groupLayout->addWidget(r);
        connect(r, &QRadioButton::toggled, this, &EditorTranslate::onToggled);
        return r;
    };
    radio1 = radio("Convert to FPC Pascal", "pascal");
    radio2 = radio("Convert to GNU C++", "gnucpp");
    radio3 = radio("Convert to Byte-Code", "bytecode");
    groupLayout->addStretch();
    layout->addWidget(group);

    files_list = new QListWidget(this);
    layout->addWidget(files_list);

    scroll_area = new QScrollArea(this);
    scroll_area->setMaximumWidth(210);
    scroll_area->setWidgetResizable(true);
    scroll_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    mini_map = new MiniMap;
    scroll_area->setWidget(mini_map);
    layout->addWidget(scroll_area);

    // The buttons are already connected, so this runs onToggled() at once and both panes start
    // hidden.
    radio3->setChecked(true);
}

void EditorTranslate::onToggled(bool checked)
{
    // Switching emits twice, for the button going off and the one going on; only the latter acts.
    if (!checked)
        return;
    const QObject *button = sender();
    const bool pascal = button == radio1;
    const bool cpp = button == radio2;
    showPane(m_pascal, pascal);
    showPane(m_cpp, cpp);
}

void EditorTranslate::showPane(QPlainTextEdit *pane, bool shown)
{
    if (!pane)
        return;
    // Emptied as it is shown: a pane that never read its file need not now.
    if (auto *editor = qobject_cast<EditorTextEdit *>(pane); editor && shown)
        editor->dropPendingLoad();
    // The pending file must be dropped before this, as showing the pane can start its load;
    // clear() then removes text read earlier.
    pane->setVisible(shown);
    if (shown)
        pane->clear();
}

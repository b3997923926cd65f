#pragma once
// The element tables of the Doxygen settings pages: one row per option, read
// from the catalogue (a JSON literal, only read, never run) or built in. The
// table says which kind of input each option gets; the pages build from it.
#include <QString>
#include <QStringList>
#include <QVector>

namespace settings {
enum ElementType : int {
    type_label = 1, type_edit = 2, type_spin = 3, type_combo_box = 4,
    type_check_box = 5, type_push_button = 6, type_radio_button = 7
};
// Line-edit sub-kinds: plain, with a "+" button, with "+", "-", "R" and a list box.
enum EditKind : int { EditPlain = 0, EditPick = 1, EditList = 3 };
// Combo-box sub-kinds: items from the row, the output languages.
enum ComboKind : int { ComboItems = 2, ComboLanguages = 4 };
} // namespace settings

struct ElementRow
{
    int number = 0;
    int type = 0;
    int subKind = 0;
    bool checked = false;     // check box
    QStringList items;        // combo box of sub-kind 2
    int minimum = 0;          // spin box range
    int maximum = 99;
    QString defaultValue;     // start value of a line edit, combo box or spin box; empty: none
    QStringList defaultItems; // start items of a line edit's list box
};

using ElementTable = QVector<ElementRow>;

// Reads a table literal: a list of rows [number, type, sub-kind, extra,
// default]; a line edit's default is a text, or a list of items for one
// with a list box. Throws ValueError naming the row for anything else.
ElementTable parseElementTable(const QString &literal);

// The help-ID keys: prefix ("h" or "A") and the ID as four upper-case hex digits.
QString helpKey(const QString &prefix, int helpId);

// The first help ID of an expert page less one: page - 4 written in decimal,
// read as hexadecimal, times 256 (page 14 gets 0x1000).
int pageHid(int page);

// One expert page: its title key, its help-ID base, the content's minimum
// height, and either a built-in table or none (read from label_<n>_elements).
struct ExpertPageLayout
{
    int page = 0;
    const char *title = "";
    bool titleFromCatalogue = false;
    int minHeight = 400;
    ElementTable builtIn; // empty: from the catalogue
};

const QVector<ExpertPageLayout> &expertPages();
const ExpertPageLayout *expertPage(int page);
// The rows of an expert page: built in, or the catalogue's table.
ElementTable elementTableOf(const ExpertPageLayout &layout);

/*
 * Supplies the option rows of an expert page, either from rows compiled in here or from JSON text
 * in the catalogue. elementTableOf makes that choice, parseElementTable checks the outer list, and
 * readRow reads each inner list according to the row's type. A row refused by badRow throws, so a
 * table comes back whole or not at all. pageHid and helpKey do the numbering that ties a row to
 * its catalogue texts.
 */
#include "elementtable.h"

#include <startup/catalogue.h>
#include <startup/errors.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

namespace {
ElementRow builtInRow(int number, int type, int subKind, bool checked = false, const QString &start = QString())
{
    ElementRow row;
    row.number = number;
    row.type = type;
    row.subKind = subKind;
    row.checked = checked;
    row.defaultValue = start;
    return row;
}

[[noreturn]] void badRow(int i, const QString &why)
{
    // Rows count from 0 in the code and from 1 in the message: i = 0 is reported as row 1.
    throw ValueError(QStringLiteral("element table, row %1: %2").arg(i + 1).arg(why));
}

ElementRow readRow(const QJsonArray &a, int i)
{
    if (a.size() < 3 || !a.at(0).isDouble() || !a.at(1).isDouble() || !a.at(2).isDouble())
        badRow(i, QStringLiteral("expected [number, type, sub-kind, ...]"));
    ElementRow row;
    row.number = a.at(0).toInt();
    row.type = a.at(1).toInt();
    row.subKind = a.at(2).toInt();
    // A cell past the end reads as undefined, so a row may stop after its three numbers; the
    // conversions below then give false, an empty text or an empty list.
    const QJsonValue extra = a.at(3);
    const QJsonValue start = a.at(4);
    switch (row.type) {
    case settings::type_check_box:
        if (!extra.isUndefined() && !extra.isBool())
            badRow(i, QStringLiteral("a check box's state is true or false"));
        row.checked = extra.toBool();
        break;
    case settings::type_combo_box:
        for (const QJsonValue &v : extra.toArray()) {
            if (!v.isString())
                badRow(i, QStringLiteral("combo box items are texts"));
            row.items << v.toString();
        }
        row.defaultValue = start.toString();
        break;
    case settings::type_edit:
        // The form of the cell decides the field. addEditElement shows only defaultItems for a row
        // of sub-kind 3 and only defaultValue for the others.
        if (start.isArray()) {
            for (const QJsonValue &v : start.toArray()) {
                if (!v.isString())
                    badRow(i, QStringLiteral("list items are texts"));
                row.defaultItems << v.toString();
            }
        } else {
            row.defaultValue = start.toString();
        }
        break;
    case settings::type_spin: {
        const QJsonArray range = extra.toArray();
        // Without exactly two limits the row keeps the range 0 to 99. The cells [1, 20] and 8 give
        // minimum 1, maximum 20 and the text "8", which addSpinElement turns back into a number.
        if (range.size() == 2) {
            row.minimum = range.at(0).toInt();
            row.maximum = range.at(1).toInt();
        }
        if (start.isDouble())
            row.defaultValue = QString::number(start.toInt());
        break;
    }
    default:
        break;
    }
    return row;
}
} // namespace

ElementTable parseElementTable(const QString &literal)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(literal.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        throw ValueError(QStringLiteral("element table: not a list (%1)").arg(error.errorString()));
    ElementTable table;
    const QJsonArray rows = doc.array();
    for (int i = 0; i < rows.size(); ++i) {
        if (!rows.at(i).isArray())
            badRow(i, QStringLiteral("not a list"));
        table << readRow(rows.at(i).toArray(), i);
    }
    return table;
}

QString helpKey(const QString &prefix, int helpId)
{
    // Only the digits are upper-cased, so the prefix keeps its case: h and 0x100B give h100B.
    return prefix + QStringLiteral("%1").arg(helpId, 4, 16, QLatin1Char('0')).toUpper();
}

int pageHid(int page)
{
    // Page 16 gives 12, read as 0x12 = 18, times 256 = 0x1200, so its rows start at 0x1201.
    return QString::number(page - 4).toInt(nullptr, 16) * 256;
}

const QVector<ExpertPageLayout> &expertPages()
{
    using namespace settings;
    // Built once and kept until the program ends, so pointers from expertPage stay valid. The
    // order of built-in rows matters: addElements derives help IDs from the position, so 0xA0602
    // has to stay second on page 10 to meet the ID 0x0602.
    static const QVector<ExpertPageLayout> pages = {
        {5, "Project", true, 2000, {}},
        {6, "Build", true, 1400, {}},
        {7, "Messages", true, 400, {}},
        {8, "Input", true, 1700, {}},
        {9, "Source Browser", true, 560, {}},
        {10, "Index", false, 400,
         {builtInRow(0xA0601, type_check_box, 0, true), builtInRow(0xA0602, type_edit, EditList)}},
        {11, "HTML", false, 2380, {}},
        {12, "LaTeX", false, 1000, {}},
        {13, "RTF", false, 400, {}},
        {14, "Man", false, 400, {}},
        {15, "XML", false, 400, {}},
        {16, "DocBook", false, 1400,
         {builtInRow(0xA1201, type_check_box, 0, false), builtInRow(0xA1202, type_edit, EditPick, false, QStringLiteral("docbook"))}},
        {17, "AutoGen", false, 400, {builtInRow(0xA1301, type_check_box, 0, false)}},
        {18, "SQLite3", false, 400,
         {builtInRow(0xA1401, type_check_box, 0, false), builtInRow(0xA1402, type_edit, EditPick, false, QStringLiteral("sqlite3")),
          builtInRow(0xA1403, type_check_box, 0, true)}},
        {19, "PerlMod", false, 400, {}},
        {20, "Preprocessor", false, 800, {}},
        {21, "External", true, 400, {}},
        {22, "Dot", false, 1800, {}},
    };
    return pages;
}

const ExpertPageLayout *expertPage(int page)
{
    for (const ExpertPageLayout &layout : expertPages())
        if (layout.page == page)
            return &layout;
    return nullptr;
}

ElementTable elementTableOf(const ExpertPageLayout &layout)
{
    if (!layout.builtIn.isEmpty())
        return layout.builtIn;
    // Page 5 has no built-in rows, so it asks for label_5_elements. The text is parsed anew on
    // each call, and a ValueError from a bad table reaches the caller.
    const QString key = QStringLiteral("label_%1_elements").arg(layout.page);
    const QString text = _(key);
    // A catalogue without the table gives back the key: an empty page.
    if (text == key)
        return {};
    return parseElementTable(text);
}

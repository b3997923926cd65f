/*
 * Keeps one record per option name in a hash, with a separate list for the order, and brings
 * incoming texts into the form a Doxyfile uses. Access by name runs ensureTable first, so the
 * table is read on first use and again after clear. A name the table lacks is added by entry as an
 * undefined text option, and define may fill in its kind later. User and reader changes go through
 * setValue and setItems, which emit valueChanged when something differs; define and clear alter
 * records without a signal.
 */
#include "optionstore.h"

#include <startup/catalogue.h>
#include <startup/errors.h>

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace {
// The catalogue text is parsed as a JSON array; a text that is not one gives an empty list.
QStringList supportedLanguages()
{
    QStringList out;
    for (const QJsonValue &v : QJsonDocument::fromJson(_("supported_langs").toUtf8()).array())
        out << v.toString();
    return out;
}

bool needsQuotes(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c.isSpace() || c == QLatin1Char('#') || c == QLatin1Char('"') || c == QLatin1Char(',')
            || c == QLatin1Char('\\'))
            return true;
    }
    return false;
}

QString quoted(const QString &text)
{
    if (!needsQuotes(text))
        return text;
    QString out = text;
    // Inner quotes are escaped before the outer ones are added, so say "hi" is written as "say
    // \"hi\"".
    out.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + out + QLatin1Char('"');
}

bool isList(const DoxygenOption &o)
{
    return o.row.type == settings::type_edit && o.row.subKind == settings::EditList;
}
} // namespace

QString rowDefault(const ElementRow &row)
{
    switch (row.type) {
    case settings::type_check_box:
        return row.checked ? QStringLiteral("YES") : QStringLiteral("NO");
    // With a range of 4 to 20, for example, an unset row starts at "4".
    case settings::type_spin:
        // An unset spin box shows 0, pulled into its range.
        return row.defaultValue.isEmpty() ? QString::number(std::clamp(0, row.minimum, row.maximum))
                                          : row.defaultValue;
    case settings::type_combo_box:
        if (!row.defaultValue.isEmpty() && row.items.contains(row.defaultValue))
            return row.defaultValue;
        // A default that is not among the choices gives way to the first choice; with no choices
        // at all this is an empty string.
        return row.items.value(0);
    default:
        return row.subKind == settings::EditList ? row.defaultItems.join(QLatin1Char(' ')) : row.defaultValue;
    }
}

DoxygenOptionStore &doxygenOptions()
{
    static DoxygenOptionStore store;
    return store;
}

DoxygenOption DoxygenOptionStore::fromRow(const QString &name, const ElementRow &row, int page)
{
    DoxygenOption o;
    o.name = name;
    o.page = page;
    o.row = row;
    // The language list must be in place before rowDefault runs, because that looks for the
    // default among the items.
    if (row.type == settings::type_combo_box && row.subKind == settings::ComboLanguages)
        o.row.items = supportedLanguages();
    o.value = rowDefault(o.row);
    o.items = row.defaultItems;
    o.defined = true;
    return o;
}

void DoxygenOptionStore::ensureTable()
{
    if (m_tableRead)
        return;
    // Set before the loop because define calls ensureTable again; with the flag still false the
    // two would call each other without end.
    m_tableRead = true;
    for (const ExpertPageLayout &layout : expertPages()) {
        ElementTable table;
        try {
            table = elementTableOf(layout);
        } catch (const ValueError &) {
            continue; // the page itself reports its table when built
        }
        const int hid = pageHid(layout.page);
        // Row numbers count from 1 while i counts from 0: with a page hid of 100, the first row's
        // name comes from number 101.
        for (int i = 0; i < table.size(); ++i)
            define(_(helpKey(QStringLiteral("A"), hid + i + 1)), table.at(i), layout.page);
    }
}

void DoxygenOptionStore::define(const QString &name, const ElementRow &row, int page)
{
    ensureTable();
    // Relies on the order of the type constants: kinds outside the span from type_edit to
    // type_check_box hold no option and are ignored.
    if (row.type < settings::type_edit || row.type > settings::type_check_box)
        return;
    auto it = m_options.find(name);
    if (it != m_options.end() && it->defined)
        return;
    DoxygenOption o = fromRow(name, row, page);
    // A new name goes into both the order list and the hash. An undefined one is already in both,
    // put there by entry, so only its record is replaced.
    if (it == m_options.end()) {
        m_order << name;
        m_options.insert(name, o);
        return;
    }
    // Set before its kind was known: keep what was set.
    o.value = it->value;
    o.items = it->items;
    *it = o;
}

// Finds the record or creates an undefined text one, so values read for unknown names are kept.
// The reference points into the hash and must not be held while other names are inserted.
DoxygenOption &DoxygenOptionStore::entry(const QString &name)
{
    ensureTable();
    auto it = m_options.find(name);
    if (it == m_options.end()) {
        DoxygenOption o;
        o.name = name;
        o.row.type = settings::type_edit;
        m_order << name;
        it = m_options.insert(name, o);
    }
    return *it;
}

QStringList DoxygenOptionStore::names()
{
    ensureTable();
    return m_order;
}

bool DoxygenOptionStore::contains(const QString &name)
{
    ensureTable();
    return m_options.contains(name);
}

const DoxygenOption *DoxygenOptionStore::option(const QString &name)
{
    ensureTable();
    auto it = m_options.constFind(name);
    return it == m_options.constEnd() ? nullptr : &*it;
}

QStringList DoxygenOptionStore::search(const QString &text)
{
    ensureTable();
    const QString wanted = text.trimmed();
    // Each name contains the empty string, so without this test a blank search would list all
    // options.
    if (wanted.isEmpty())
        return {};
    QStringList out;
    for (const QString &name : std::as_const(m_order)) {
        if (name.contains(wanted, Qt::CaseInsensitive))
            out << name;
    }
    return out;
}

QString DoxygenOptionStore::value(const QString &name)
{
    const DoxygenOption *o = option(name);
    return o ? o->value : QString();
}

QStringList DoxygenOptionStore::items(const QString &name)
{
    const DoxygenOption *o = option(name);
    return o ? o->items : QStringList();
}

QString DoxygenOptionStore::defaultValue(const QString &name)
{
    const DoxygenOption *o = option(name);
    return o ? rowDefault(o->row) : QString();
}

bool DoxygenOptionStore::isDefault(const QString &name)
{
    const DoxygenOption *o = option(name);
    // An unknown name counts as default, so its label shows no change mark.
    if (!o)
        return true;
    if (isList(*o))
        return o->items == o->row.defaultItems;
    return o->value == rowDefault(o->row);
}

// Normalizes the value by the option's kind before comparing and storing it. A refusal returns
// early, so neither the stored value nor the widgets change.
QString DoxygenOptionStore::setValue(const QString &name, const QString &value)
{
    DoxygenOption &o = entry(name);
    QString taken = value;
    const QString v = value.trimmed();
    switch (o.row.type) {
    case settings::type_check_box:
        if (v.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
            taken = QStringLiteral("YES");
        else if (v.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
            taken = QStringLiteral("NO");
        else
            return QStringLiteral("for checkbox");
        break;
    case settings::type_combo_box: {
        // Doxygen takes an empty value as the default; letter case does not matter.
        const QString wanted = v.isEmpty() ? rowDefault(o.row) : v;
        const auto found = std::find_if(o.row.items.cbegin(), o.row.items.cend(), [&](const QString &item) {
            return item.compare(wanted, Qt::CaseInsensitive) == 0;
        });
        // rowDefault yields one of the items whenever there are any, so an empty value fails to
        // match only when the list is empty; the value is then left as it was, without an error.
        if (found == o.row.items.cend())
            return v.isEmpty() ? QString() : QStringLiteral("for combobox");
        // The item's own spelling is stored, so "english" becomes "English" if the list has it
        // that way.
        taken = *found;
        break;
    }
    case settings::type_spin: {
        if (v.isEmpty()) {
            taken = rowDefault(o.row);
            break;
        }
        bool ok = false;
        const int n = v.toInt(&ok);
        if (!ok || n < o.row.minimum || n > o.row.maximum)
            return QStringLiteral("for spinbox");
        // Writing the number anew drops other spellings: "007" is stored as "7".
        taken = QString::number(n);
        break;
    }
    default:
        break;
    }
    // Compared after normalizing, so setting "yes" on an option that holds "YES" emits nothing.
    if (taken != o.value) {
        o.value = taken;
        emit valueChanged(name);
    }
    return QString();
}

void DoxygenOptionStore::setItems(const QString &name, const QStringList &items)
{
    DoxygenOption &o = entry(name);
    // Only a list keeps its items; an option of unknown kind keeps them to
    // be written as they were read.
    if ((o.defined && !isList(o)) || o.items == items)
        return;
    o.items = items;
    emit valueChanged(name);
}

void DoxygenOptionStore::reset(const QString &name)
{
    const DoxygenOption *o = option(name);
    if (!o)
        return;
    // Copied because o points into the hash, and setValue runs connected slots before the row is
    // needed again for setItems.
    const ElementRow row = o->row;
    setValue(name, rowDefault(row));
    setItems(name, row.defaultItems);
}

void DoxygenOptionStore::resetAll()
{
    // names returns a copy of the order list, so slots that add options during the resets do not
    // disturb this loop.
    for (const QString &name : names())
        reset(name);
}

QByteArray DoxygenOptionStore::toDoxyfile()
{
    QString out;
    for (const QString &name : names()) {
        const DoxygenOption &o = m_options[name];
        QString line = name.leftJustified(23) + QLatin1Char('=');
        if (isList(o) || (!o.defined && !o.items.isEmpty())) {
            // Name field, equals sign and one space make 23 + 1 + 1 = 25 columns, so continued
            // items line up under the first. A name longer than 23 is not cut, and its first item
            // then starts further right.
            const QString indent(25, QLatin1Char(' '));
            for (int i = 0; i < o.items.size(); ++i)
                line += (i ? QStringLiteral(" \\\n") + indent : QStringLiteral(" ")) + quoted(o.items.at(i));
        } else if (!o.value.isEmpty()) {
            line += QLatin1Char(' ') + quoted(o.value);
        }
        out += line + QLatin1Char('\n');
    }
    return out.toUtf8();
}

void DoxygenOptionStore::clear()
{
    // Clearing the flag makes the next access read the table again. No signal is sent, so bound
    // widgets go on showing their old values until the option next changes.
    m_tableRead = false;
    m_order.clear();
    m_options.clear();
}

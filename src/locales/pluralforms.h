#pragma once
// The header's "Plural-Forms: nplurals=N; plural=EXPR;" field: how many
// forms a plural entry has, and which numbers each form is used for, so the
// editor can label the forms. The expression is C's integer arithmetic on n.
#include <QByteArray>
#include <QString>
#include <QVector>

#include <memory>

class PluralForms
{
public:
    PluralForms() = default;
    // From the header entry's text; count() is 0 when it names no plural forms.
    static PluralForms fromHeader(const QByteArray &header);

    int count() const { return m_count; }
    // The form used for n, or -1 when the expression cannot say.
    int formOf(quint64 n) const;
    // The numbers 0 to `limit` that use the form.
    QVector<quint64> numbersOf(int form, quint64 limit = 1000) const;
    // "n = 1, 21, 31, ..." for a tab's tool tip and label.
    QString describe(int form) const;

    struct Node;

private:
    int m_count = 0;
    std::shared_ptr<const Node> m_plural;
};

/*
 * Parses the plural expression of a catalogue header into a tree and evaluates it to tell which
 * form a number takes. fromHeader cuts out the count and the expression, and Parser builds the
 * nodes by recursive descent. formOf walks the tree with eval, numbersOf calls formOf over a
 * range, and describe puts the result into words. Failure travels as a null node while parsing, as
 * an empty optional while evaluating and as -1 to the caller.
 */
#include "pluralforms.h"

#include <QRegularExpression>

#include <optional>

// Nodes are reached through pointers to const once built, so copies of a PluralForms can share one
// tree. A literal has op "#" and its number in value; "!" fills just a, the two-sided operators a
// and b.
struct PluralForms::Node
{
    QByteArray op; // "n", a number, or an operator; "?" has three operands
    quint64 value = 0;
    std::shared_ptr<const Node> a, b, c;
};

namespace {

using NodePtr = std::shared_ptr<const PluralForms::Node>;

class Parser
{
public:
    explicit Parser(const QByteArray &text) : m_text(text) {}

    // Success needs the whole text: for "n 1" ternary() stops after n, m_pos is short of the end
    // and the result is null.
    NodePtr parse()
    {
        NodePtr e = ternary();
        skipBlanks();
        return m_pos == m_text.size() ? e : nullptr;
    }

private:
    void skipBlanks()
    {
        while (m_pos < m_text.size() && (m_text.at(m_pos) == ' ' || m_text.at(m_pos) == '\t' || m_text.at(m_pos) == '\n'))
            ++m_pos;
    }

    bool take(const char *token)
    {
        skipBlanks();
        const QByteArray t(token);
        if (!m_text.mid(m_pos).startsWith(t))
            return false;
        // "<" must not take the first half of "<=", nor "!" of "!=".
        if (t.size() == 1 && m_pos + 1 < m_text.size() && m_text.at(m_pos + 1) == '='
            && QByteArray("<>!=").contains(t.at(0)))
            return false;
        m_pos += t.size();
        return true;
    }

    // A null operand gives a null node, so a failure deep in the text reaches parse() by itself.
    // The third operand is checked by ternary() before the call.
    static NodePtr make(const char *op, NodePtr a, NodePtr b = nullptr, NodePtr c = nullptr)
    {
        if (!a || (QByteArray(op) != "!" && !b))
            return nullptr;
        auto n = std::make_shared<PluralForms::Node>();
        n->op = op;
        n->a = std::move(a);
        n->b = std::move(b);
        n->c = std::move(c);
        return n;
    }

    NodePtr ternary()
    {
        NodePtr cond = binary(0);
        if (!cond || !take("?"))
            return cond;
        NodePtr yes = ternary();
        if (!take(":"))
            return nullptr;
        NodePtr no = ternary();
        return no && yes ? make("?", cond, yes, no) : nullptr;
    }

    // Levels from the loosest: || && (== !=) (< > <= >=) (+ -) (* / %).
    NodePtr binary(int level)
    {
        static const QVector<QVector<const char *>> levels = {
            {"||"}, {"&&"}, {"==", "!="}, {"<=", ">=", "<", ">"}, {"+", "-"}, {"*", "/", "%"}};
        if (level == levels.size())
            return unary();
        NodePtr left = binary(level + 1);
        // Looping groups to the left: "n-2-1" becomes (n-2)-1, where recursion on the same level
        // would give n-(2-1).
        for (;;) {
            const char *found = nullptr;
            for (const char *op : levels.at(level)) {
                if (take(op)) {
                    found = op;
                    break;
                }
            }
            if (!found || !left)
                return left;
            left = make(found, left, binary(level + 1));
        }
    }

    NodePtr unary()
    {
        if (take("!"))
            return make("!", unary());
        if (take("(")) {
            NodePtr e = ternary();
            return take(")") ? e : nullptr;
        }
        skipBlanks();
        if (m_pos < m_text.size() && m_text.at(m_pos) == 'n') {
            ++m_pos;
            auto n = std::make_shared<PluralForms::Node>();
            n->op = "n";
            return n;
        }
        // At most 18 digits are taken, so the value fits in 64 bits. A 19th digit stays unread and
        // makes the parse fail.
        int end = m_pos;
        while (end < m_text.size() && end - m_pos < 18 && m_text.at(end) >= '0' && m_text.at(end) <= '9')
            ++end;
        if (end == m_pos)
            return nullptr;
        auto n = std::make_shared<PluralForms::Node>();
        n->op = "#";
        n->value = m_text.mid(m_pos, end - m_pos).toULongLong();
        m_pos = end;
        return n;
    }

    QByteArray m_text;
    int m_pos = 0;
};

// Arithmetic is unsigned: with n = 0, "n-1" wraps to a huge number, which formOf rejects as a
// form.
std::optional<quint64> eval(const PluralForms::Node &e, quint64 n)
{
    if (e.op == "n")
        return n;
    if (e.op == "#")
        return e.value;
    const auto a = eval(*e.a, n);
    if (!a)
        return std::nullopt;
    if (e.op == "!")
        return quint64(*a == 0);
    if (e.op == "?")
        return eval(*a ? *e.b : *e.c, n);
    // As in C, the right side is skipped once the left decides, so "n!=0 && 10/n" gives 0 for n =
    // 0 instead of failing on the division.
    if (e.op == "&&" && *a == 0)
        return 0;
    if (e.op == "||" && *a != 0)
        return 1;
    const auto b = eval(*e.b, n);
    if (!b)
        return std::nullopt;
    const QByteArray &op = e.op;
    if (op == "&&" || op == "||")
        return quint64(*b != 0);
    if (op == "==") return quint64(*a == *b);
    if (op == "!=") return quint64(*a != *b);
    if (op == "<") return quint64(*a < *b);
    if (op == ">") return quint64(*a > *b);
    if (op == "<=") return quint64(*a <= *b);
    if (op == ">=") return quint64(*a >= *b);
    if (op == "+") return *a + *b;
    if (op == "-") return *a - *b;
    if (op == "*") return *a * *b;
    if (*b == 0)
        return std::nullopt; // "/" or "%" by zero
    return op == "/" ? *a / *b : *a % *b;
}

} // namespace

PluralForms PluralForms::fromHeader(const QByteArray &header)
{
    PluralForms forms;
    static const QRegularExpression field(QStringLiteral("^Plural-Forms:\\s*nplurals\\s*=\\s*(\\d{1,3})\\s*;\\s*plural\\s*=([^;\\n]*)"),
                                          QRegularExpression::MultilineOption | QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = field.match(QString::fromLatin1(header));
    if (!m.hasMatch())
        return forms;
    // The count is kept even when the expression cannot be parsed; formOf then returns -1 for
    // every n.
    forms.m_count = m.captured(1).toInt();
    // Real expressions are a line long; the bound keeps the parse's depth small.
    if (m.capturedLength(2) <= 1000)
        forms.m_plural = Parser(m.captured(2).toLatin1()).parse();
    return forms;
}

int PluralForms::formOf(quint64 n) const
{
    if (!m_plural)
        return -1;
    const auto form = eval(*m_plural, n);
    return form && *form < quint64(m_count) ? int(*form) : -1;
}

QVector<quint64> PluralForms::numbersOf(int form, quint64 limit) const
{
    QVector<quint64> out;
    for (quint64 n = 0; n <= limit; ++n) {
        if (formOf(n) == form)
            out.append(n);
    }
    return out;
}

QString PluralForms::describe(int form) const
{
    // For "n != 1", form 0 gives "n = 1" and form 1 gives "n = 0, 2, 3, 4, 5, 6, ...". The text is
    // empty when no number up to 1000 uses the form.
    const QVector<quint64> numbers = numbersOf(form);
    if (numbers.isEmpty())
        return QString();
    QStringList shown;
    for (int i = 0; i < numbers.size() && i < 6; ++i)
        shown << QString::number(numbers.at(i));
    return QStringLiteral("n = ") + shown.join(QStringLiteral(", ")) + (numbers.size() > 6 ? QStringLiteral(", ...") : QString());
}

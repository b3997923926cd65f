#pragma once
// The box a translation is shown and typed in. It gives back every character
// it was given: no-break spaces, line separators (U+2028) and carriage
// returns, which a plain text box turns into spaces and line ends, are kept;
// a carriage return is shown as "␍", and the characters a reader could
// mistake for others are shaded. Text it cannot give back unchanged is shown
// read-only.
#include <QPlainTextEdit>

class TranslationBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit TranslationBox(QWidget *parent = nullptr);

    // Shows the text; false (and the box read-only) when it holds characters
    // the box would not give back.
    bool setTranslation(const QString &text, bool editable = true);
    // The text as shown and typed, with every character kept.
    QString translation() const;
    // True once the user changed the text shown.
    bool isEdited() const;

    // The mapping itself, for the tests of its round trip.
    static QString shown(const QString &text);
    static QString typed(const QString &raw);

private:
    QString m_given;
};

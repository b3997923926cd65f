// Form programs: the header block becomes pre_EntryPoint, the class a
// dbase_TForm subclass.
#include "interpreterdbase.h"

#include <startup/catalogue.h>
#include <startup/dialogs.h>
#include <startup/genv.h>
#include <startup/headermode.h>
#include <startup/parsereporter.h>

#include <QRegularExpression>

#include <optional>

namespace {

int lineOfIndex(const QString &text, qsizetype index)
{
    return static_cast<int>(QStringView(text).left(index).count(QLatin1Char('\n'))) + 1;
}

// Python's str.splitlines for our text: a final line feed adds no line.
QStringList splitLines(const QString &text)
{
    // Splitting "a\nb\n" gives "a", "b" and an empty text; the last one is dropped.
    QStringList lines = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

} // namespace

// Cuts the source into the header block and the class text and translates them in that order,
// since handle_class() joins the finished header to the class at its end. If the marker, its line
// end or the word "class" after it is not found, the source is taken as a program without a form
// and goes to handle_scoped_commands().
void interpreter_dBase::parseForm()
{
    const QString src = source();
    // Kept because setSource() replaces the text being read with the header block, while the class
    // is cut from the whole file later.
    m_fileSource = src;

    // The header: after the "** END HEADER" line up to the first "class",
    // without the empty lines before it.
    QString block;
    qsizetype blockStart = -1;
    // The marker must be in capitals here, whereas "class" is found in any case.
    const qsizetype marker = src.indexOf(QLatin1String("** END HEADER"));
    if (marker >= 0) {
        const qsizetype lineEnd = src.indexOf(QLatin1Char('\n'), marker);
        if (lineEnd >= 0) {
            const qsizetype cls = src.indexOf(QLatin1String("class"), lineEnd + 1, Qt::CaseInsensitive);
            if (cls >= 0) {
                // From here on a value of 0 or more means that a header block was found, even if
                // the block turns out to be empty.
                blockStart = lineEnd + 1;
                block = src.mid(blockStart, cls - blockStart);
                while (block.endsWith(QLatin1Char('\n')))
                    block.chop(1);
            }
        }
    }

    const QStringList lines = src.split(QLatin1Char('\n'));
    genv.start_idx = 1;
    genv.end_idx = 1;
    for (int i = 0; i < lines.size(); ++i) {
        if (lines.at(i).contains(QLatin1String("class"), Qt::CaseInsensitive)) {
            genv.end_idx = i + 1;
            break;
        }
        if (lines.at(i).contains(QLatin1String("**")))
            genv.start_idx = i + 1;
    }

    if (blockStart < 0) {
        turnHeaderModeOff();
        setHeaderMode(false);
        try {
            handle_scoped_commands();
        } catch (const e_no_more_data &) {
            // This exception signals the end of the data and belongs to the caller, so it must
            // pass before the general handler turns everything else into an error box.
            throw;
        } catch (...) {
            showError(QStringLiteral("nor header"));
        }
        return;
    }

    header_code = block.trimmed();
    // Reports of the header name the line its text stands on.
    const qsizetype firstText = blockStart + block.indexOf(header_code.isEmpty() ? QString() : header_code.left(1));
    genv.line_row = header_code.isEmpty() ? genv.start_idx : lineOfIndex(src, firstText);
    genv.line_col = 1;
    // Line, column and position are set anew before each of the two texts, so that nothing carries
    // over from the text read before.
    pos = -1;
    if (header_code.isEmpty()) {
        showInfo(_("source have no header"));
        return;
    }
    genv.isGuiApplication = true;
    // Gives no result back, so the class is looked for even after a header that stopped early.
    handle_dbase_header(header_code);

    // The class text starts with the word CLASS, so its first line is the file's class line, and
    // reports then name lines of the file.
    genv.line_row = genv.end_idx;
    genv.line_col = 1;
    pos = -1;
    QString whole = m_fileSource;
    // The shortest match ends at the first CLASS that is a whole word. Replacing it with the bare
    // word removes the header: "** END HEADER", a line "LOCAL f" and "class A" become "CLASS A".
    // Without this the header would still stand in front of the class.
    static const QRegularExpression headToClass(
        QStringLiteral("\\*\\* END HEADER.*?\\bCLASS\\b"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption
            | QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch head = headToClass.match(whole);
    if (head.hasMatch())
        whole.replace(head.capturedStart(), head.capturedLength(), QStringLiteral("CLASS"));
    // The longest match runs to the last ENDCLASS, so text after that is left out.
    static const QRegularExpression classText(
        QStringLiteral("CLASS.*ENDCLASS"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch cls = classText.match(whole);
    const QString classCode = cls.hasMatch() ? cls.captured(0).trimmed() : QString();
    if (classCode.isEmpty()) {
        showInfo(_("no class found"));
        return;
    }
    handle_dbase_class(classCode);
}

// Each round reads one word and lets it choose the translation, which is appended to
// genv.header_code. The loop ends at the end of the block, when reports are suppressed, or as soon
// as a helper returns Step::Stop; the helpers have then written their reports themselves where
// they make one.
void interpreter_dBase::handle_dbase_header(const QString &code)
{
    setSource(code);
    const QString T(genv.counter_indent, QLatin1Char('\t'));
    for (;;) {
        const int c = skip();
        if (isEnd(c) || parseReportsSuppressed())
            return;
        if (!isLetter(c)) {
            unexpectedError(_("unexpected syntax"));
            return;
        }
        const QString word = readWord(c);
        // Keywords are compared in capitals, but the word as written is kept, because
        // headerAssignNew() needs it as a variable name.
        const QString w = word.toUpper();
        if (w == QLatin1String("PARAMETER") || w == QLatin1String("LOCAL")) {
            QStringList names;
            if (headerNames(names) == Step::Stop)
                return;
            if (w == QLatin1String("PARAMETER")) {
                // "PARAMETER a, b" becomes "def pre_EntryPoint(a,b):" when pythonName() leaves the
                // names as they are.
                genv.header_code += QStringLiteral("def pre_EntryPoint(") + names.join(QLatin1Char(','))
                    + QStringLiteral("):\n");
                // The early copy is the line dropped when the class is assembled.
                genv.text_code += genv.header_code;
            } else {
                genv.header_code += T + names.join(QLatin1Char(',')) + QStringLiteral(" = None\n");
            }
        } else if (w == QLatin1String("IF")) {
            if (headerIf() == Step::Stop)
                return;
        } else if (w == QLatin1String("ELSE")) {
            genv.header_code += QStringLiteral("else:\n");
            const int o = skip();
            if (!isLetter(o)) {
                unexpectedError(_("alpha ident expected."));
                return;
            }
            if (headerObjectCall(readWord(o), T) == Step::Stop)
                return;
        } else if (w == QLatin1String("ENDIF")) {
            // Python ends a branch by its indentation, so there is nothing to write. An ENDIF that
            // closes an IF read by headerIf() is consumed there.
            continue;
        } else if (headerAssignNew(word) == Step::Stop) {
            return;
        }
    }
}

// Collects the names up to the end of the line or of the text. An empty list is a valid result,
// and names is only added to, so the caller passes it in empty.
interpreter_dBase::Step interpreter_dBase::headerNames(QStringList &names)
{
    for (;;) {
        const int c = getChar();
        if (isEnd(c) || c == '\n')
            return Step::Go;
        // Commas and blanks are both passed over here, so "a, b" and "a,b" give the same two
        // names.
        if (!isLetter(c))
            continue;
        const QString name = readWord(c);
        // The word is looked up in lower case, so the keyword list must hold its entries in lower
        // case. On a hit the caller stops before it writes any of the names.
        if (genv.dbase_keywords.contains(name.toLower())) {
            genv.have_errors = true;
            unexpectedError(_("keywords can not be used as variable"));
            return Step::Stop;
        }
        names << pythonName(name);
        // The name's reading may have taken the line end with it.
        if (pos >= sourceLength() || charAt(pos) == '\n' || lineEndAt(pos))
            return Step::Go;
    }
}

// Translates one whole IF ( name ) ... ELSE ... ENDIF. The text is written piece by piece, so a
// stop leaves the part done so far in genv.header_code.
interpreter_dBase::Step interpreter_dBase::headerIf()
{
    const QString T(genv.counter_indent, QLatin1Char('\t'));
    genv.header_code += T + QStringLiteral("if ");
    const auto unfinished = [&]() {
        unexpectedError(err_commandNF);
        return Step::Stop;
    };
    const auto syntaxError = [&]() {
        genv.have_errors = true;
        unexpectedError(_("syntax error."));
        return Step::Stop;
    };

    // Set by the opening parenthesis, so that a closing one before it is a syntax error. "IF
    // (bModal)" becomes "if (bModal):", again if pythonName() keeps the name.
    bool open = false;
    for (;;) {
        const int c = skip();
        if (isEnd(c))
            return unfinished();
        if (c == '(') {
            genv.header_code += QLatin1Char('(');
            open = true;
            const int d = skip();
            if (!isLetter(d))
                return syntaxError();
            genv.header_code += pythonName(readWord(d));
        } else if (c == ')') {
            if (!open)
                return syntaxError();
            genv.header_code += QStringLiteral("):\n");
            break;
        }
    }

    // The next word of a branch; a result when the branch cannot go on.
    const auto nextWord = [&](QString &word) -> std::optional<Step> {
        const int c = skip();
        if (isEnd(c))
            return unfinished();
        if (!isLetter(c)) {
            unexpectedError(_("alpha ident expected."));
            return Step::Stop;
        }
        word = readWord(c);
        return std::nullopt;
    };

    // The first branch takes two kinds of statement, object.MDI = true or false and
    // object.READMODAL(). It ends only at ELSE, so the ELSE part is required: an ENDIF here would
    // be read as an object name and fail at the missing point.
    for (;;) {
        QString object;
        // An empty optional means that a word was read; a filled one is the step this method has
        // to return.
        if (const auto stop = nextWord(object))
            return *stop;
        if (object.toUpper() == QLatin1String("ELSE"))
            break;
        // One level deeper than the "if" line: with counter_indent at 1, the condition has one tab
        // and the statement two.
        genv.header_code += T + T + pythonName(object);
        if (skip() != '.') {
            unexpectedError(_("point expected."));
            return Step::Stop;
        }
        genv.header_code += QLatin1Char('.');
        int c = skip();
        if (!isLetter(c)) {
            unexpectedError(_("alpha identifier expected"));
            return Step::Stop;
        }
        const QString member = readWord(c).toUpper();
        if (member == QLatin1String("MDI")) {
            genv.header_code += QStringLiteral("mdi");
            if (!expect_assign())
                return Step::Stop;
            c = skip();
            // Anything but a letter leaves the value empty, which ends in the same report as a
            // wrong word.
            const QString value = isLetter(c) ? readWord(c).toUpper() : QString();
            if (value == QLatin1String("FALSE")) {
                genv.header_code += QStringLiteral(" = False\n");
            } else if (value == QLatin1String("TRUE")) {
                genv.header_code += QStringLiteral(" = True\n");
            } else {
                unexpectedError(_("false or true expected."));
                return Step::Stop;
            }
        } else if (member == QLatin1String("READMODAL")) {
            genv.header_code += QStringLiteral("readModal");
            if (!expectEmptyParens())
                return Step::Stop;
            genv.header_code += QStringLiteral("()\n");
        } else {
            unexpectedError(_("wrong token"));
            return Step::Stop;
        }
    }

    genv.header_code += T + QStringLiteral("else:\n");
    for (;;) {
        QString object;
        if (const auto stop = nextWord(object))
            return *stop;
        if (object.toUpper() == QLatin1String("ENDIF"))
            return Step::Go;
        if (headerObjectCall(object, T + T) == Step::Stop)
            return Step::Stop;
    }
}

// Makes its own report at the first wrong character, so a caller that gets false only has to stop.
bool interpreter_dBase::expectEmptyParens()
{
    if (skip() != '(') {
        unexpectedError(_("open paren expected."));
        return false;
    }
    if (skip() != ')') {
        unexpectedError(_("closed paren expected"));
        return false;
    }
    return true;
}

// Accepts only a call of op_en without arguments, in any case, after the object name the caller
// has already read. Nothing is written before the whole call has been checked, so a stop leaves no
// partial call behind. The indent comes from the caller because the call can stand at different
// depths.
interpreter_dBase::Step interpreter_dBase::headerObjectCall(const QString &object, const QString &indent)
{
    if (skip() != '.') {
        unexpectedError(_("11point expected"));
        return Step::Stop;
    }
    const int c = skip();
    if (!isLetter(c)) {
        unexpectedError(_("alpha ident expected."));
        return Step::Stop;
    }
    const QString member = readWord(c);
    if (member.toUpper() != QLatin1String("OP_EN")) {
        unexpectedError(_("open expected."));
        return Step::Stop;
    }
    if (!expectEmptyParens())
        return Step::Stop;
    genv.header_code += indent + pythonName(object) + QLatin1Char('.') + member + QStringLiteral("()");
    return Step::Go;
}

// Translates the creation of an object: "f = NEW MainForm()" becomes "f = MainForm()", as Python
// has no word for NEW. The caller has already read the first word. The pieces are written while
// they are read, so a stop leaves the beginning of the line in genv.header_code.
interpreter_dBase::Step interpreter_dBase::headerAssignNew(const QString &word)
{
    const QString T(genv.counter_indent, QLatin1Char('\t'));
    const QString name = pythonName(word);
    genv.header_code += T + name;
    if (skip() != '=') {
        genv.header_code += name;
        return Step::Stop;
    }
    genv.header_code += QStringLiteral(" = ");
    int c = skip();
    if (!isLetter(c)) {
        unexpectedError(_("unexpected syntax"));
        return Step::Stop;
    }
    const QString value = readWord(c);
    if (value.toUpper() != QLatin1String("NEW")) {
        genv.header_code += value;
        return Step::Stop;
    }
    c = skip();
    if (!isLetter(c)) {
        unexpectedError(_("unexpected syntax"));
        return Step::Stop;
    }
    // Written as read, without pythonName(), just as handle_class() writes the name it declares,
    // so the call and the class are spelled alike.
    const QString className = readWord(c);
    genv.header_code += className;
    if (skip() != '(') {
        unexpectedError(_("unexpected syntax"));
        return Step::Stop;
    }
    if (skip() != ')') {
        genv.header_code += className;
        return Step::Stop;
    }
    genv.header_code += QStringLiteral("()\n");
    return Step::Go;
}

// From here on the class text is the source being read; the header's translation is already in
// genv.header_code.
void interpreter_dBase::handle_dbase_class(const QString &code)
{
    setSource(code);
    handle_class();
}

void interpreter_dBase::handle_class_commands()
{
    // Statements of a class body are not translated; the class loop reports them.
}

// Reads "CLASS name OF FORM", writes the Python class with its constructor, and expects ENDCLASS
// next, since handle_class_commands() reads nothing. Success does not return: the finished program
// is left in genv.text_code and e_no_more_data carries control out through parseForm(), which does
// not catch it here. A plain return means that a report was made or that reports are suppressed.
void interpreter_dBase::handle_class()
{
    // A word that starts with a letter is not empty, so an empty result tells the caller that the
    // report is already made and it has to return.
    const auto word = [this](const QString &message) -> QString {
        const int c = skip();
        if (!isLetter(c)) {
            unexpectedError(message);
            return QString();
        }
        return readWord(c);
    };
    while (!parseReportsSuppressed()) {
        const QString head = word(_("alpha value expected"));
        if (head.isEmpty())
            return;
        if (head.toUpper() != QLatin1String("CLASS")) {
            unexpectedError(_("alpha value expected"));
            return;
        }
        genv.class_code += QStringLiteral("class ");
        const QString name = word(_("OF expected."));
        if (name.isEmpty())
            return;
        genv.class_code += name + QLatin1Char('(');
        const QString of = word(_("alpha value expected"));
        if (of.isEmpty())
            return;
        if (of.toUpper() != QLatin1String("OF")) {
            unexpectedError(_("form expected."));
            return;
        }
        const QString form = word(_("alpha value expected"));
        if (form.isEmpty())
            return;
        if (form.toUpper() != QLatin1String("FORM")) {
            unexpectedError(_("OF expected"));
            return;
        }
        const QString T(genv.counter_indent, QLatin1Char('\t'));
        // "CLASS MainForm OF FORM" becomes "class MainForm(dbase_TForm):". The def line is
        // indented by counter_indent while the lines of its body have a fixed two tabs, so the two
        // fit together at a counter of 1.
        genv.class_code += QStringLiteral("dbase_TForm):\n") + T
            + QStringLiteral("def __init__(self, parent=None):\n")
            + QStringLiteral("\t\tsuper(") + name + QStringLiteral(", self).__init__(parent)\n")
            + QStringLiteral("\t\tself.setWindowTitle('Main Dialog')\n")
            + QStringLiteral("\t\tself.ClassName = '") + name + QStringLiteral("'\n")
            + QStringLiteral("\t\tself.ClassType = 'FORM'\n");
        ++genv.counter_indent;

        handle_class_commands();
        const int c = skip();
        // A text that ends before ENDCLASS is signalled by the exception and not by a syntax
        // report.
        if (isEnd(c))
            throw e_no_more_data(QStringLiteral("endclass expected"));
        if (!isLetter(c)) {
            unexpectedError(_("alpha value expected"));
            return;
        }
        if (readWord(c).toUpper() != QLatin1String("ENDCLASS")) {
            unexpectedError(_("endclass expected."));
            continue;
        }
        genv.header_code += QStringLiteral("\n\n");
        genv.text_code += genv.header_code + genv.class_code;
        // After a PARAMETER line, text_code starts with the early copy of "def
        // pre_EntryPoint(...):" and the same line follows as the start of header_code. Removing
        // the first line leaves one of them, which relies on the copy being a single line. Joining
        // the lines again also drops the final line feed.
        QStringList lines = splitLines(genv.text_code);
        if (!lines.isEmpty())
            lines.removeFirst();
        genv.text_code = lines.join(QLatin1Char('\n'));
        // The regular end of a form program, told apart from the missing ENDCLASS above by its
        // text.
        throw e_no_more_data(QStringLiteral("classend"));
    }
}

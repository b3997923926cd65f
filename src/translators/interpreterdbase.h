#pragma once
// interpreter_dBase: translates a small dBase dialect into Python text in
// genv.text_code. A plain program is a list of statements (SET COLOR, FOR
// ... NEXT, assignments, "?" and "@ x, y SAY"); a form program has a
// "** END HEADER" line, a header block that becomes pre_EntryPoint and a
// CLASS ... ENDCLASS that becomes a dbase_TForm subclass. parse() reports
// what does not fit through genv's parse-error dialog and goes on.
#include "interpreterbase.h"

// A dBase name as the generated program writes it: a Python keyword or a
// name the program itself uses gets a "_" suffix ("pass" -> "pass_").
QString pythonName(const QString &name);
// The same for every name in an expression.
QString pythonNames(const QString &expression);

class interpreter_dBase : public interpreter_base
{
public:
    explicit interpreter_dBase(const QString &file_name);
    interpreter_dBase(const QString &file_name, FromText source);

    QString fg_color = QStringLiteral("#FF0000");
    QString bg_color = QStringLiteral("#000000");
    QString temp_code;
    QString header_code;
    QString ident;
    bool command_ok = false;
    bool second_part = false;
    QString prev_sign;
    QString prev_expr;
    QString text_paren;

    void parse() override;
    void handle_scoped_commands();
    void handle_say();
    QString handle_string(int mode = 0);
    void check_color_token(int flag = 0);

    // Form programs.
    void handle_class();
    void handle_class_commands();
    void handle_dbase_header(const QString &code);
    void handle_dbase_class(const QString &code);

private:
    enum class Step { Go, Stop };

    void parseForm();
    void closeOpenOutputCall();
    int skip() { return skip_white_spaces(dbase_parser); }
    // Reads the identifier that starts with c into token_str.
    QString readWord(int c);

    Step handleSet();
    void handleFor();
    Step handleAssignment(const QString &word);
    Step handleOutput();
    void skipRestOfLine();
    // The background after "/" in the one-letter foreground forms.
    void readBackground();

    // Header statements.
    Step headerNames(QStringList &names);
    Step headerIf();
    Step headerObjectCall(const QString &object, const QString &pointMessage);
    // "()" after a method name; reports the missing paren and returns false.
    bool expectEmptyParens();
    Step headerAssignNew(const QString &word);

    QString m_fileSource;
};

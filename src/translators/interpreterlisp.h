#pragma once
// interpreter_Lisp: checks the outer structure of a Lisp source (comments,
// defun heads, balanced parentheses) and produces no program text. Trace
// dialogs show what it recognises; errors set have_errors.
#include "interpreterbase.h"

class interpreter_Lisp : public interpreter_base
{
public:
    explicit interpreter_Lisp(const QString &file_name);
    interpreter_Lisp(const QString &file_name, FromText source);

    void parse() override;
    int skip_white_spaces(int parser_type) override;
    int skip_white_spaces() { return skip_white_spaces(lisp_parser); }
    // False when it reported an error (reading stops).
    bool handle_defun_head();

private:
    void fail(const QString &message);
};

#pragma once
// interpreter_Pascal: checks that a Pascal source has the skeleton of a
// program (module head, empty procedures and functions, empty main block)
// and reports every departure. It generates no program text.
#include "interpreterbase.h"

class interpreter_Pascal : public interpreter_base
{
public:
    explicit interpreter_Pascal(const QString &file_name);
    interpreter_Pascal(const QString &file_name, FromText source);

    int counter_begin = 0;
    int counter_end = 0;
    bool found = false;
    QString module_name;

    void parse() override;
    void handle_pascal_code(const QString &word);

private:
    // The next significant character; the end of the source ends the check.
    int next();
    QString readWord(int c);
    // Reports, sets have_errors and ends the check.
    [[noreturn]] void fail(const QString &message);
    [[noreturn]] void failToken(const QString &token);
    void checkRoutine(bool isFunction);
};

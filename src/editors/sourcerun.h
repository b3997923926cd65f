#pragma once
// Translating the open file (genv.editor.obj_1): F2 chooses the translator by
// the editor's type, the run button by the page's key. Both first write the
// edited text to the file when "Save before Run" is checked and the text was
// changed; a failed write is reported and nothing is translated.
#include <QString>

#include <memory>

class interpreter_base;

// The translator of the language table's key built on path; null for keys
// without one.
std::unique_ptr<interpreter_base> makeTranslator(const QString &key, const QString &path);

// Writes the open file when asked and needed; false after a failed write
// (shown in the exception dialog).
bool saveOpenFileBeforeRun();

// F2 in an editor of the given type.
void translateOpenFile(const QString &editType);

// The run button of a page; false when there was no open editor.
bool runOpenFile(const QString &pageKey);

#pragma once
// The question before unsaved text is thrown away (a file opened over it, a
// load into the same editor). It goes through the batch seam like every
// other box: scripted "Yes" or "No".
class QWidget;

// True when the text may go: it has no unsaved changes, or the user said Yes.
bool mayDiscardUnsaved(QWidget *parent, bool modified);

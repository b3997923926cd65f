/*
 * Looks up genv.editor_check on each call, so the box may be created after registration.
 */
#include "editorcheckheadermode.h"

#include <startup/genv.h>

#include <QCheckBox>

bool EditorCheckHeaderMode::isOn() const
{
    return genv.editor_check && genv.editor_check->isChecked();
}

void EditorCheckHeaderMode::turnOff()
{
    if (genv.editor_check)
        genv.editor_check->setChecked(false);
}

void registerEditorCheckHeaderMode()
{
    // Static, so the registered pointer stays valid after this function returns.
    static EditorCheckHeaderMode mode;
    setHeaderModeSource(&mode);
}

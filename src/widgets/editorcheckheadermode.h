#pragma once
// Header mode read from genv.editor_check ("Run as DOS Application"), until
// the editors page provides its own. Without the box the mode is off.
#include <startup/headermode.h>

class EditorCheckHeaderMode : public HeaderModeSource
{
public:
    bool isOn() const override;
    void turnOff() override;
};

// Registers one process-wide EditorCheckHeaderMode.
void registerEditorCheckHeaderMode();

#pragma once
// Header mode of dBase sources: whether a form program's header block and
// class are translated. The editors page owns the switch; translators only
// ask it and may turn it off, so they never touch a widget. With no source
// registered (command line, tests that register none) the mode is off.
class HeaderModeSource
{
public:
    virtual ~HeaderModeSource();
    virtual bool isOn() const = 0;
    // Turns the mode off where the user sees it.
    virtual void turnOff() = 0;
};

// Registers the source (not owned); nullptr removes it.
void setHeaderModeSource(HeaderModeSource *source);
HeaderModeSource *headerModeSource();

bool headerModeIsOn();
void turnHeaderModeOff();

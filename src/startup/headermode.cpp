/*
 * Holds one unowned source pointer through which callers query or switch off the mode.
 */
#include "headermode.h"

namespace {
HeaderModeSource *s_source = nullptr;
} // namespace

HeaderModeSource::~HeaderModeSource()
{
    // Destroying an unregistered source must leave another's registration alone.
    if (s_source == this)
        s_source = nullptr;
}

void setHeaderModeSource(HeaderModeSource *source)
{
    s_source = source;
}

HeaderModeSource *headerModeSource()
{
    return s_source;
}

bool headerModeIsOn()
{
    return s_source && s_source->isOn();
}

void turnHeaderModeOff()
{
    if (s_source)
        s_source->turnOff();
}

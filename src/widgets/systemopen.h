#pragma once
// Opening a file or an address with the program the system associates with
// it. Widgets reach the platform through this one function, so a test (or a
// host that wants to log instead) can put its own opener in place.
#include <QString>

#include <functional>

using SystemOpener = std::function<bool(const QString &)>;

bool openWithSystem(const QString &pathOrUrl);

// Replaces the opener; an empty function restores the platform's own.
void setSystemOpener(SystemOpener opener);

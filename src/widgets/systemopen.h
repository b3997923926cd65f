#pragma once
// Opening a file or an address with the program the system associates with
// it. Widgets reach the platform through this one function, so a test (or a
// host that wants to log instead) can put its own opener in place.
#include <QString>

#include <functional>

using SystemOpener = std::function<bool(const QString &)>;

// Starts the opener without waiting for it. On failure returns false and puts
// the reason (when one is known) into *why.
bool openWithSystem(const QString &pathOrUrl, QString *why = nullptr);

// Replaces the opener; an empty function restores the platform's own.
void setSystemOpener(SystemOpener opener);

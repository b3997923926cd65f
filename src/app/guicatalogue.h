#pragma once
// "kestrom --gui FILE.mo": the catalogue opens in the catalogue editor on the
// Locales page. Takes the .mo names out of a "--gui" command line and hands
// them to the Locales page; returns the arguments that remain.
#include <QStringList>

QStringList takeGuiCatalogues(const QStringList &arguments);

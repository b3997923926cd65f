#pragma once
// The side-bar entries, top to bottom: label and note of each mode. Entries
// 0 to 8 and 18 take both texts from the catalogue; the others are fixed.
#include <QString>

struct SideBarEntry
{
    const char *label;
    const char *note;
    bool fromCatalogue;
};

const SideBarEntry &sideBarEntry(int mode);
QString sideBarLabel(int mode);
QString sideBarNote(int mode);

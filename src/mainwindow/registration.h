#pragma once
// Hands the graphical start-up what it builds but must not include: the main
// window over the given page table, the shared help view and the page choice
// of a scripted run. The table must live as long as the program.
#include <widgets/pagetable.h>

void registerMainWindow(const PageTable &table);

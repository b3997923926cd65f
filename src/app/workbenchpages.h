#pragma once
// The workbench's page table: every page of the side bar with the function of
// the library that fills it.
#include <widgets/pagetable.h>

const PageTable &workbenchPages();

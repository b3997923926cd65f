#pragma once
// Hands the graphical start-up what it builds but must not include: the main
// window, the shared help view and the page selection of a scripted run.
void registerMainWindow();

#pragma once
// The component palette's pages: "Standard" with its eleven component
// icons, and five empty pages. Display only: an icon creates nothing.
class QTabWidget;

void addDesignerTabs(QTabWidget *palette);

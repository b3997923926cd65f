// The reference the page and start figures are set against: a dialog that
// holds one label, the least a Qt window shows.
#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>

inline void fillMinimalDialog(QDialog &dialog)
{
    auto *layout = new QHBoxLayout(&dialog);
    layout->addWidget(new QLabel(QStringLiteral("minimal")));
}

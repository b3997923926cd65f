#pragma once
// The label of an input field, tied to it as its buddy: the label's mnemonic
// focuses the field, and a screen reader names the field by the label.
#include <QLabel>

QLabel *fieldLabel(const QString &text, QWidget *field, QWidget *parent);

#pragma once
// Helpers of the widget tests: a catalogue made of given pairs, scripted
// answers for the batch seam, and a main that runs one QTest class headless
// with batch dialogs.
#include "streamcapture.h"

#include <QApplication>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QVector>

#include <cstdio>

// Installs a catalogue that holds exactly these (key, translation) pairs.
void installTestCatalogue(const QVector<QPair<QString, QString>> &pairs);

// The answers the next batch dialogs take, in order; empty list: defaults.
void scriptAnswers(const QStringList &answers);

void prepareHeadlessRun();
// Lets the toolkit's short animations (a line edit's clear button fades for
// 160 ms) run out: one still running when the process ends is held only by
// the animation timer and reads as a leak to the sanitizer.
void letAnimationsRunOut();

#define KESTROM_QTEST_MAIN(TestClass)                                                             \
    int main(int argc, char **argv)                                                               \
    {                                                                                             \
        prepareHeadlessRun();                                                                     \
        QApplication app(argc, argv);                                                             \
        TestClass test;                                                                           \
        const int failures = QTest::qExec(&test, argc, argv);                                     \
        letAnimationsRunOut();                                                                    \
        return failures;                                                                          \
    }

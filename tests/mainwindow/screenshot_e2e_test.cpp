// "kestrom --gui" in a scripted run paints the real main window once; its
// screenshot shows the frame as a user sees it.
#include <support/programcopy.h>

#include <QImage>

#include <gtest/gtest.h>

namespace {

bool near(QColor c, QColor expected, int tolerance = 12)
{
    return std::abs(c.red() - expected.red()) <= tolerance && std::abs(c.green() - expected.green()) <= tolerance
           && std::abs(c.blue() - expected.blue()) <= tolerance;
}

TEST(MainWindowScreenshot, ShowsTheFrameAndClosesThroughTheConfirmation)
{
    ProgramCopy p;
    const QString shot = p.dir() + QStringLiteral("/window.png");
    const RunResult r = p.run({QStringLiteral("--gui")}, guiEnvironment(shot));
    ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("[Confirmation]\nWould you close the Application?\n")));
    EXPECT_TRUE(r.out.contains(QStringLiteral("Done.\n")));

    const QImage image(shot);
    ASSERT_FALSE(image.isNull());
    ASSERT_GE(image.width(), 1200);
    const int w = image.width(), h = image.height();
    // The red band on all four sides.
    for (const QPoint pt : {QPoint(0, 0), QPoint(4, h / 2), QPoint(w - 3, h / 3), QPoint(w / 2, h - 2)})
        EXPECT_TRUE(near(image.pixelColor(pt), QColor(255, 0, 0))) << pt.x() << "," << pt.y();
    // The title bar runs from black through yellow to red (right of it the buttons).
    EXPECT_TRUE(near(image.pixelColor(12, 12), QColor(0, 0, 0), 20));
    const QColor middle = image.pixelColor(w / 2, 36);
    EXPECT_GT(middle.red(), 200);
    EXPECT_GT(middle.green(), 180);
    // The status bar is gray.
    EXPECT_TRUE(near(image.pixelColor(w / 2, h - 16), QColor(128, 128, 128)));
}

TEST(MainWindowScreenshot, AChosenPageReplacesTheHelpPage)
{
    ProgramCopy p;
    const QString help = p.dir() + QStringLiteral("/help.png");
    const QString c64 = p.dir() + QStringLiteral("/c64.png");
    ASSERT_EQ(p.run({QStringLiteral("--gui")}, guiEnvironment(help)).exitCode, 0);
    ASSERT_EQ(p.run({QStringLiteral("--gui")}, guiEnvironment(c64, QStringLiteral("17"))).exitCode, 0);
    const QImage a(help), b(c64);
    ASSERT_EQ(a.size(), b.size());
    // Same frame, different page.
    EXPECT_EQ(a.copy(0, 0, a.width(), 40), b.copy(0, 0, b.width(), 40));
    EXPECT_NE(a.copy(150, 130, a.width() - 400, a.height() - 200), b.copy(150, 130, b.width() - 400, b.height() - 200));
}

} // namespace

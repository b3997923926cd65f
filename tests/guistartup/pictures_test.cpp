// The pictures the window names exist and differ where they must, and the
// catalogue's picture templates really show them, also from a folder whose
// name has blanks.
#include <support/testcatalogue.h>

#include <app/workbenchpages.h>
#include <startup/genv.h>

#include <support/programcopy.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QStyle>
#include <QTemporaryDir>
#include <QtPlugin>

#include <gtest/gtest.h>

// The program draws named pictures through its own icon engine; so do these.
Q_IMPORT_PLUGIN(LazyIconPlugin)

#include <cmath>

namespace {

QString img(const QString &name)
{
    // Points into the build's output rather than the source tree, so the tests judge the pictures
    // the program is going to use.
    return builtInternal() + "/img/" + name;
}

// The picture list of data/pictures.txt: "pair" bases and "single" files.
QStringList listed(const char *kind)
{
    QStringList out;
    for (const QString &line : QString::fromUtf8(readFile(sourceData() + "/pictures.txt")).split('\n')) {
        const QStringList f = line.simplified().split(' ');
        // A line counts only if it has exactly two words and the first equals the kind. Headings,
        // blank lines and longer remarks drop out, and a picture name cannot contain blanks.
        if (f.size() == 2 && f[0] == kind)
            out << f[1];
    }
    return out;
}

// Mean difference of two pictures per channel, 0 to 255.
double difference(const QImage &a, const QImage &b)
{
    // Both are brought to one format, and b is stretched to the size of a, so that pixels can be
    // compared one to one. Neither may be null: with no pixels the result is 0/0, which is not a
    // number and fails every greater-than or less-than check.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32).scaled(x.size());
    double sum = 0;
    for (int j = 0; j < x.height(); ++j) {
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q))
                + std::abs(qAlpha(p) - qAlpha(q));
        }
    }
    // The 4 stands for red, green, blue and alpha. Opaque black against opaque white gives 3 * 255
    // + 0 per pixel, so the result is 191.25 and not 255.
    return sum / (4.0 * x.width() * x.height());
}

TEST(Pictures, EveryPairExistsAndItsHighlightIsVisiblyDifferent)
{
    const QStringList pairs = listed("pair");
    // Guards the loop: if the list were unreadable or its keyword changed, there would be no pairs
    // and the test would pass without looking at a picture.
    EXPECT_GT(pairs.size(), 20);
    for (const QString &base : pairs) {
        const QImage normal(img(base + "1.png")), highlighted(img(base + "2.png"));
        ASSERT_FALSE(normal.isNull()) << base.toStdString();
        ASSERT_FALSE(highlighted.isNull()) << base.toStdString();
        EXPECT_EQ(normal.size(), highlighted.size()) << base.toStdString();
        // Existing and having the same size is not enough, as a highlight copied from the normal
        // picture would have both. A mean of more than 8 per channel rules that out.
        EXPECT_GT(difference(normal, highlighted), 8.0) << base.toStdString();
    }
}

TEST(Pictures, EverySharpPairHasItsPicturesAtTwiceTheSize)
{
    const QStringList sharp = listed("sharp");
    // Only the bases marked "sharp" are required to have doubled pictures, so this list is read
    // separately from the pairs.
    EXPECT_GT(sharp.size(), 10);
    for (const QString &base : sharp) {
        for (const char *variant : {"1", "2"}) {
            const std::string name = (base + variant).toStdString();
            const QImage normal(img(base + variant + ".png")), doubled(img(base + variant + "@2x.png"));
            ASSERT_FALSE(doubled.isNull()) << name;
            // Exactly twice the width and height, as Qt takes an "@2x" file to hold two pixels for
            // each one of the normal picture.
            EXPECT_EQ(doubled.size(), normal.size() * 2) << name;
            // The same picture, only finer: close to the 1x one once shrunk.
            EXPECT_LT(difference(normal, doubled.scaled(normal.size(), Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation)), 12.0)
                << name;
        }
    }
}

TEST(Pictures, EverySinglePictureExists)
{
    const QStringList singles = listed("single");
    EXPECT_GT(singles.size(), 20);
    for (const QString &name : singles)
        EXPECT_FALSE(QImage(img(name)).isNull()) << name.toStdString();
    // The folder colours are what their names say.
    const auto hue = [](const char *name) {
        // Finds the hue of the most vivid pixel, scored by saturation times brightness. Outlines,
        // shadows and grey parts score low, so they do not blur the answer as an average over the
        // picture would.
        const QImage i(img(name));
        double best = 0;
        // Stays -1 if the picture is missing or has no coloured opaque pixel, and -1 lies outside
        // all three ranges tested below.
        int h = -1;
        for (int y = 0; y < i.height(); ++y) {
            for (int x = 0; x < i.width(); ++x) {
                const QColor c = i.pixelColor(x, y);
                // Nearly transparent pixels are left out, because their stored colour is hardly
                // visible whatever it is.
                if (c.alpha() > 200 && c.hsvSaturationF() * c.valueF() > best) {
                    best = c.hsvSaturationF() * c.valueF();
                    h = c.hsvHue();
                }
            }
        }
        return h;
    };
    // The accepted hues are 185 to 245, 30 to 70 and 90 to 150 degrees. They do not overlap, so
    // two swapped files cannot pass.
    EXPECT_NEAR(hue("open-folder-blue.png"), 215, 30);
    EXPECT_NEAR(hue("open-folder-yellow.png"), 50, 20);
    EXPECT_NEAR(hue("open-folder-green.png"), 120, 30);
}

TEST(Pictures, EveryPictureTheProgramNamesIsListed)
{
    // Pair entries are bases without the "1.png" or "2.png" ending, while single entries are
    // complete file names. A name therefore has to be looked up in the list of its own kind.
    const QStringList pairs = listed("pair"), singles = listed("single");
    for (const PageRow &row : workbenchPages())
        EXPECT_TRUE(pairs.contains(QFileInfo(row.pictureBase()).fileName())) << row.label;
    for (const QString *base : {&genv.v__app__doxygen__, &genv.v__app__quillery__, &genv.v__app__ccpplus__,
                                &genv.v__app__javadoc__})
        EXPECT_TRUE(pairs.contains(QFileInfo(*base).fileName())) << base->toStdString();
    for (const QString *file :
         {&genv.v__app__keybc64__, &genv.v__app__discc64__, &genv.v__app__datmc64__, &genv.v__app__logoc64__})
        EXPECT_TRUE(singles.contains(QFileInfo(*file).fileName())) << file->toStdString();
}

TEST(Pictures, EveryDoxygenOutputLanguageHasAFlag)
{
    int languages = 0;
    for (const QString &line : utf8Text(readFile(sourceData() + "/doxygen-options.tsv")).split('\n')) {
        const QStringList f = line.split('\t');
        // Column 1 is the option's name and column 4 its choices, separated by '|'. The size test
        // comes first because short lines, such as the empty one at the end, have no such columns.
        if (f.size() > 4 && f[1] == "OUTPUT_LANGUAGE") {
            for (const QString &lang : f[4].split('|')) {
                ++languages;
                // The file name is the language in lower case, so a choice written "Dutch" needs
                // flag_dutch.png.
                EXPECT_FALSE(QImage(img("flag_" + lang.toLower() + ".png")).isNull()) << lang.toStdString();
            }
        }
    }
    EXPECT_GT(languages, 40);
}

// ------------------------------------------------- templates of the catalogue

struct TemplateCase
{
    const char *name;
    const char *key;
    const char *base;   // picture pair
    const char *normal; // placeholder of picture 1
    const char *hover;  // placeholder of picture 2
    // Several placeholders are separated by blanks, as in "{1b} {2b}" for the tracker. An empty
    // text also switches off the check of the border colour.
    const char *border; // placeholder(s) of the border colour, or ""
    QSize size;
};

void PrintTo(const TemplateCase &c, std::ostream *os)
{
    *os << c.name;
}

class PictureTemplate : public ::testing::TestWithParam<TemplateCase>
{};

QImage render(QLabel &label)
{
    // The label is never shown, so its style sheet has to be applied by hand before the picture is
    // taken; grab() then draws it without a window on screen.
    label.ensurePolished();
    return label.grab().toImage();
}

TEST_P(PictureTemplate, ShowsPictureOneThenTwoUnderThePointer)
{
    const TemplateCase &c = GetParam();
    QTemporaryDir dir;
    // The blanks are deliberate: a url() in a style sheet that is not quoted properly fails to
    // load from such a path, and the label would stay empty.
    const QString folder = dir.path() + "/Program Files/kestrom img";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString one = folder + "/" + c.base + "1.png", two = folder + "/" + c.base + "2.png";
    ASSERT_TRUE(QFile::copy(img(QString(c.base) + "1.png"), one));
    ASSERT_TRUE(QFile::copy(img(QString(c.base) + "2.png"), two));

    QString css = builtCatalogue().translate(c.key);
    // A key that comes back unchanged means there is no entry for it. Without this stop the key
    // itself would be used as a style sheet.
    ASSERT_NE(css, c.key) << "the catalogue lacks " << c.key;
    css.replace(c.normal, one).replace(c.hover, two);
    for (const QString &b : QString(c.border).split(' ', Qt::SkipEmptyParts))
        css.replace(b, "lime");
    EXPECT_FALSE(css.contains('{' + QString(c.normal).mid(1))) << css.toStdString();

    QLabel plain, withPicture;
    // Both labels get the same fixed size, so the comparison needs no scaling and the difference
    // comes from the style sheet alone.
    plain.setFixedSize(c.size);
    withPicture.setFixedSize(c.size);
    withPicture.setStyleSheet(css);
    const QImage empty = render(plain), normal = render(withPicture);
    EXPECT_GT(difference(empty, normal), 10.0) << "no picture drawn";
    if (*c.border) {
        // The middle of the upper edge, one row down, lies on the border and away from rounded
        // corners.
        const QColor edge = normal.pixelColor(normal.width() / 2, 1);
        EXPECT_EQ(edge, QColor("lime")) << edge.name().toStdString();
    }
    // Imitates the pointer, as there is none over a label that is not on screen. The attribute is
    // what Qt reads for the hover state, and unpolishing and polishing again makes the style
    // evaluate its rules afresh.
    withPicture.setAttribute(Qt::WA_UnderMouse, true);
    withPicture.style()->unpolish(&withPicture);
    withPicture.style()->polish(&withPicture);
    const QImage hovered = render(withPicture);
    EXPECT_GT(difference(normal, hovered), 4.0) << "the pointer changes nothing";
}

const TemplateCase kTemplates[] = {
    {"SideBarButton", "labelico_css", "help", "{fg}", "{bg}", "{bc}", QSize(79, 79)},
    {"Tracker", "doxtrack_css", "doxygen", "{1i}", "{2i}", "{1b} {2b}", QSize(238, 70)},
    {"PictureButton", "push_css", "repro", "{fg}", "{bg}", "", QSize(110, 40)},
};

INSTANTIATE_TEST_SUITE_P(Table, PictureTemplate, ::testing::ValuesIn(kTemplates),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace

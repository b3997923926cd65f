// The batch screenshot's PNG reads back as the very picture it was made of.
#include <startup/screenshotpng.h>

#include <QBuffer>
#include <QImage>
#include <QImageReader>

#include <gtest/gtest.h>

namespace {

struct PictureCase
{
    const char *name;
    int width, height;
    bool alpha;
};

void PrintTo(const PictureCase &c, std::ostream *os)
{
    *os << c.name;
}

// Rows that repeat, rows that differ from the one above, and (with alpha)
// every transparency, so each filter and deflate path is used.
QImage picture(const PictureCase &c)
{
    QImage image(c.width, c.height, c.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            const int a = c.alpha ? (x * 7 + y) % 256 : 255;
            image.setPixel(x, y, y % 5 == 0 ? qRgba(10, 200, 30, a) : qRgba((x * 13) % 256, (y * 3) % 256, (x ^ y) % 256, a));
        }
    }
    return image;
}

class ScreenshotPng : public ::testing::TestWithParam<PictureCase>
{};

TEST_P(ScreenshotPng, ReadsBackAsThePicture)
{
    const QImage original = picture(GetParam());
    QByteArray png = screenshotPng(original);
    ASSERT_FALSE(png.isEmpty());
    QBuffer buffer(&png);
    QImageReader reader(&buffer, "png");
    const QImage back = reader.read();
    ASSERT_FALSE(back.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(back.size(), original.size());
    EXPECT_EQ(back.hasAlphaChannel(), GetParam().alpha);
    EXPECT_EQ(back.convertToFormat(QImage::Format_ARGB32), original.convertToFormat(QImage::Format_ARGB32));
}

const PictureCase kPictures[] = {
    {"OnePixel", 1, 1, false},
    {"OddSizes", 3, 7, false},
    {"WindowSized", 1300, 860, false},
    {"Translucent", 61, 40, true},
};

INSTANTIATE_TEST_SUITE_P(Table, ScreenshotPng, ::testing::ValuesIn(kPictures),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ScreenshotPngEmpty, NothingToWriteGivesNoBytes)
{
    EXPECT_TRUE(screenshotPng(QImage()).isEmpty());
}

} // namespace

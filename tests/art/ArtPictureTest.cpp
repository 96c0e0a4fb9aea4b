/*
 * Checks every picture name the programs ask ArtPicture for. Each picture must exist at exactly
 * the size of the control that shows it, and must render a pixmap with visible pixels at scales 1,
 * 2 and 1.5. The names come from one list of fixed names plus numbered series, and each becomes
 * its own test case named after the picture. A name one past a numbered series must have no
 * picture at all.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <ostream>
#include <string>
#include <vector>

#include "art/ArtPicture.h"

namespace {

using art::ArtPicture;

struct Named {
    QString name;
    QSize size;  // the size of the control or window that shows it
};

std::ostream& operator<<(std::ostream& out, const Named& picture) {
    return out << picture.name.toStdString();
}

// Both ends are inclusive: ("digit", 0, 9) gives digit0 to digit9, ten names, all with the same
// size.
std::vector<Named> numbered(const QString& prefix, int first, int last, QSize size) {
    std::vector<Named> names;
    for (int i = first; i <= last; ++i) names.push_back({prefix + QString::number(i), size});
    return names;
}

// Every name the programs ask for, with the size of the place it is shown in.
std::vector<Named> everyName() {
    std::vector<Named> names = {
        {"marker", {28, 28}},        {"colon", {13, 30}},         {"trayicon", {16, 16}},
        {"playpause", {128, 128}},   {"volup", {128, 128}},       {"voldown", {128, 128}},
        {"pretrack", {128, 128}},    {"netxtrack", {128, 128}},   {"stop", {128, 128}},
        {"colorfield", {470, 188}},  {"logounlit", {102, 81}},    {"logolit", {102, 81}},
        {"rowpress", {19, 18}},      {"rowdelay", {19, 18}},      {"rowrelease", {19, 18}},
        {"eventcolumn", {134, 145}}, {"delaycolumn", {120, 145}},
    };
    // Adds 10 digits, 14 keys and 5 profiles, 29 names, to the 17 fixed ones above: 46 cases.
    for (const auto& group : {numbered("digit", 0, 9, {21, 30}), numbered("key", 1, 14, {44, 37}),
                              numbered("profile", 1, 5, {128, 128})}) {
        names.insert(names.end(), group.begin(), group.end());
    }
    return names;
}

// Any pixel with non-zero alpha counts, so only a fully transparent render fails.
bool hasVisiblePixels(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y).alpha() > 0) return true;
        }
    }
    return false;
}

class ArtPictureTest : public ::testing::TestWithParam<Named> {};

// Drawn for the place it is shown in, so nothing is squeezed or stretched there.
TEST_P(ArtPictureTest, PictureExistsAtTheSizeOfItsPlace) {
    EXPECT_TRUE(ArtPicture::exists(GetParam().name));
    EXPECT_EQ(ArtPicture::size(GetParam().name), GetParam().size);
}

TEST_P(ArtPictureTest, PictureRendersAtEveryScreenScale) {
    // Covers the whole scales 1 and 2 and the fractional scale 1.5; SCOPED_TRACE names the scale
    // in any failure.
    for (const qreal scale : {1.0, 2.0, 1.5}) {
        SCOPED_TRACE(scale);
        const QPixmap pixmap = ArtPicture::pixmap(GetParam().name, GetParam().size, scale);
        ASSERT_FALSE(pixmap.isNull());
        // The device-independent size must equal the place at every scale, so at scale 2 a 128x128
        // place needs a 256x256-pixel pixmap with ratio 2.
        EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), GetParam().size);
        EXPECT_TRUE(hasVisiblePixels(pixmap.toImage()));
    }
}

INSTANTIATE_TEST_SUITE_P(Names, ArtPictureTest, ::testing::ValuesIn(everyName()),
                         [](const ::testing::TestParamInfo<Named>& tested) {
                             // Picture names become the test names, so each must stay unique and
                             // made only of letters and digits.
                             return tested.param.name.toStdString();
                         });

TEST(ArtPictureNamesTest, UnknownNameHasNoPicture) {
    // digit10 is one past the digit series, so a name that only looks like a series member must
    // give no picture, an empty size and a null pixmap.
    EXPECT_FALSE(ArtPicture::exists(QStringLiteral("digit10")));
    EXPECT_TRUE(ArtPicture::size(QStringLiteral("digit10")).isEmpty());
    EXPECT_TRUE(ArtPicture::pixmap(QStringLiteral("digit10"), {21, 30}, 1.0).isNull());
}

}  // namespace

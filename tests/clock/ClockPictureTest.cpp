#include "clock/ClockPicture.h"

#include "platform/raster/Raster.h"
#include "skins/Skin.h"
#include "skins/Texture.h"
#include "tests/support/PictureFile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QGuiApplication>
#include <QPalette>

namespace {

// A clock picture is drawn from the skin it is given, as the gallery's
// snapshots will be while the clock shows another skin: the live skin and
// the texture globals are neither used nor changed.
TEST(ClockPictureTest, APictureIsDrawnFromTheSkinItIsGiven)
{
    TempFolder home;
    home.becomeProgramFolder();
    QDir(home.path()).mkdir(QStringLiteral("Textures"));
    home.write(QStringLiteral("Textures/stone.bmp"), BmpBytes(NewRasterImage(QSize(3, 2), MakeColor(90, 80, 70))));

    Skin drawn = DefaultSkin();
    drawn.Square = false;
    drawn.Texture.setText(QStringLiteral("stone.bmp"));

    const QDateTime moment(QDate(2026, 3, 4), QTime(10, 14, 30));
    const ClockPicture picture = ClockPictureAt(drawn, moment, 120, QStringLiteral("h:mm:ss"), 96);
    EXPECT_FALSE(picture.Problem);
    EXPECT_EQ(qAlpha(picture.Image.pixel(4, 4)), 0); // round, as drawn
    EXPECT_EQ(ClockPictureAt(drawn, moment, 120, QStringLiteral("h:mm:ss"), 96).Image, picture.Image);

    // A texture that cannot be shown is handed back, not shown.
    drawn.Texture.setText(QStringLiteral("gone.bmp"));
    const ClockPicture untextured = ClockPictureAt(drawn, moment, 120, QStringLiteral("h:mm:ss"), 96);
    ASSERT_TRUE(untextured.Problem);
    EXPECT_EQ(untextured.Problem->text, QStringLiteral("Texture file not found."));
}

// Where two pictures differ.
QRect DifferenceOf(const QImage& a, const QImage& b)
{
    QRect differs;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                differs |= QRect(x, y, 1, 1);
    return differs;
}

// A clock's label is drawn a line under the readout, over it when the
// readout is at the bottom, and in the readout's place when there is none;
// nothing else changes.
TEST(ClockPictureTest, TheLabelGoesUnderTheReadout)
{
    const QDateTime moment(QDate(2026, 3, 4), QTime(10, 14, 30));
    const QString format = QStringLiteral("h:mm:ss");
    for (const int position : { 1, 2, 3 }) {
        Skin skin = DefaultSkin();
        skin.DigPosition = position;
        const QImage plain = ClockPictureAt(skin, moment, 400, format, 96).Image;
        const QImage labelled = ClockPictureAt(skin, moment, 400, format, 96, QStringLiteral("Tokyo")).Image;
        skin.DigPosition = 0;
        const QImage bare = ClockPictureAt(skin, moment, 400, format, 96).Image;
        const QRect readout = DifferenceOf(plain, bare);
        const QRect label = DifferenceOf(plain, labelled);
        ASSERT_FALSE(label.isEmpty()) << position;
        EXPECT_LE(std::abs(label.center().x() - readout.center().x()), 2) << position;
        if (position == 3)
            EXPECT_LT(label.bottom(), readout.top()) << position;
        else
            EXPECT_GT(label.top(), readout.bottom()) << position;
        EXPECT_EQ(label.height(), readout.height()) << position;

        const QImage alone = ClockPictureAt(skin, moment, 400, format, 96, QStringLiteral("Tokyo")).Image;
        if (position == 3)
            EXPECT_EQ(DifferenceOf(bare, alone).top(), readout.top());
    }
}

// Every colour that names a system colour is drawn in the desktop's colour:
// the picture is the one drawn with those plain colours.
TEST(ClockPictureTest, SystemColoursAreDrawnInTheDesktopsColours)
{
    constexpr TColor kButtonFace = 0x8000000F;
    constexpr TColor kWindowText = 0x80000008;
    const TColor buttonFace = FromQColor(QGuiApplication::palette().color(QPalette::Button));
    const TColor windowText = FromQColor(QGuiApplication::palette().color(QPalette::Text));
    Skin system = DefaultSkin();
    Skin plain = DefaultSkin();
    const auto set = [&](TColor Skin::*field, TColor systemColour, TColor plainColour) {
        system.*field = systemColour;
        plain.*field = plainColour;
    };
    set(&Skin::SecColor, kButtonFace, buttonFace);
    set(&Skin::DigColor, kWindowText, windowText);
    set(&Skin::MinLastColor, kWindowText, windowText);
    set(&Skin::TicsBandColor, kButtonFace, buttonFace);
    set(&Skin::TextureColor, kWindowText, windowText);
    for (Skin* skin : { &system, &plain }) {
        skin->SecStyle = 1;
        skin->Texture.setText(QStringLiteral("2"));
    }

    const QDateTime moment(QDate(2026, 3, 4), QTime(10, 14, 30));
    EXPECT_EQ(ClockPictureAt(system, moment, 200, QStringLiteral("h:mm:ss"), 96).Image,
        ClockPictureAt(plain, moment, 200, QStringLiteral("h:mm:ss"), 96).Image);
}

} // namespace

#include "clock/ClockChange.h"
#include "clock/ClockSettings.h"
#include "platform/files/IoError.h"
#include "platform/profile/ProfileUpdate.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ClockSettings, SkinPathsRelativeToTheProgramFolder)
{
    const QString folder = "/opt/vellamor/";
    EXPECT_EQ(SkinPathFromSetting("Ocean.clk", folder), "/opt/vellamor/Ocean.clk");
    EXPECT_EQ(SkinPathFromSetting("", folder), "/opt/vellamor/");
    EXPECT_EQ(SkinPathFromSetting("/home/me/mine.clk", folder), "/home/me/mine.clk");
    EXPECT_EQ(SkinPathFromSetting("C:\\Skins\\x.clk", folder), "C:\\Skins\\x.clk");

    EXPECT_EQ(SkinSettingFromPath("/opt/vellamor/Ocean.clk", folder), "Ocean.clk");
    EXPECT_EQ(SkinSettingFromPath("/opt/vellamor/sub/Ocean.clk", folder), "/opt/vellamor/sub/Ocean.clk");
    EXPECT_EQ(SkinSettingFromPath("/home/me/mine.clk", folder), "/home/me/mine.clk");
}

TEST(ClockSettings, EdgesBeyondTheScreenComeBackToItsMiddle)
{
    EXPECT_EQ(EdgeOnScreen(3000, 1920), 960);
    EXPECT_EQ(EdgeOnScreen(1920, 1920), 1920);
    EXPECT_EQ(EdgeOnScreen(-50, 1920), -50);
    EXPECT_EQ(EdgeOnScreen(2000, 1025), 512); // 512.5 rounds to even
    EXPECT_EQ(EdgeOnScreen(2000, 1027), 514); // 513.5 rounds to even
}

// The settings are read once into a value and written back in one
// replacement of the file that keeps everything else in it.
TEST(ClockSettings, ReadOnceAndSavedWithEveryOtherLineKept)
{
    TempFolder folder;
    folder.becomeProgramFolder();
    folder.write("vellamor.ini", "; mine\r\n[Default]\r\nSkin=Ocean.clk\r\nDigFrm=7\r\nOnTop=1\r\nOther=kept\r\n"
                                 "[Position]\r\nKeepIt=0\r\nLeft=12\r\nTop=34\r\n[Size]\r\nLastOne=250\r\n");
    ClockSettingsFile file(folder.file("vellamor.ini"));
    file.save(folder.file("Ocean.clk"), 300); // not read yet: nothing written
    EXPECT_TRUE(file.read().isEmpty());

    const ClockSettings& read = file.settings();
    EXPECT_EQ(read.skin, QStringLiteral("Ocean.clk"));
    EXPECT_EQ(read.readoutFormatIndex, 1); // beyond the last choice: the last
    EXPECT_TRUE(read.stayOnTop);
    EXPECT_FALSE(read.keepLastPosition);
    EXPECT_EQ(read.position, QPoint(12, 34));
    EXPECT_TRUE(read.keepSize);
    EXPECT_EQ(read.lastSize, 250);
    EXPECT_EQ(read.readoutFormat(), QStringLiteral("h:mm:ss"));

    int notices = 0;
    QObject::connect(&file, &ClockSettingsFile::changed, [&notices] { ++notices; });
    file.setStayOnTop(false);
    file.setStayOnTop(false);
    file.setReadoutFormatIndex(-5);
    file.setPosition(QPoint(99, 99)); // the clock's own: no notice
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(file.settings().readoutFormatIndex, -1);

    folder.write("Ocean.clk", "");
    file.save(folder.file("mine.clk"), 300);
    EXPECT_EQ(folder.read("vellamor.ini"),
        "; mine\r\n[Default]\r\nSkin=mine.clk\r\nDigFrm=-1\r\nOnTop=0\r\nOther=kept\r\n"
        "[Position]\r\nKeepIt=0\r\nLeft=12\r\nTop=34\r\n[Size]\r\nLastOne=300\r\nKeepIt=1\r\n");

    // A file that cannot be replaced fails the save and stays as it was.
    folder.write("blocked/vellamor.ini", "");
    ClockSettingsFile blocked(folder.file("blocked"));
    EXPECT_FALSE(blocked.read().isEmpty());
    EXPECT_THROW(blocked.save(folder.file("mine.clk"), 300), IoError);
}

// Other clocks keep their settings in sections of their own, all written in
// one replacement of the file; the first clock's keys stay exactly as a
// single clock writes them.
TEST(ClockSettings, SeveralClocksAreWrittenTogetherAndReadBack)
{
    TempFolder folder;
    folder.becomeProgramFolder();
    const QString ini = folder.file("vellamor.ini");
    const QByteArray before = "[Default]\nSkin=Ocean.clk\n\n[Position]\nLeft=5\nTop=6\n";
    folder.write("vellamor.ini", before);

    ClockSettingsFile alone(ini);
    alone.read();
    alone.save(folder.file("Ocean.clk"), 300);
    const QByteArray single = folder.read("vellamor.ini");

    folder.write("vellamor.ini", before);
    ClockSettingsFile first(ini);
    ClockSettingsFile tokyo(ini, 2);
    ClockSettingsFile kathmandu(ini, 7);
    for (ClockSettingsFile* clock : { &first, &tokyo, &kathmandu })
        clock->read();
    EXPECT_TRUE(tokyo.settings().skin.isEmpty());
    EXPECT_FALSE(tokyo.settings().positionStored);
    tokyo.setZone("Asia/Tokyo");
    tokyo.setLabel(QString::fromUtf8("東京"));
    tokyo.setStayOnTop(true);
    tokyo.setPosition(QPoint(700, 20));
    kathmandu.setZone("Asia/Kathmandu");
    kathmandu.setReadoutFormatIndex(0);
    {
        ProfileUpdate update(ini);
        first.write(update, folder.file("Ocean.clk"), 300);
        tokyo.write(update, folder.file("Glass.clk"), 220);
        kathmandu.write(update, "/home/me/mine.clk", 180);
        WriteOtherClocks(update, { 2, 7 });
        update.Commit();
    }
    const QByteArray several = folder.read("vellamor.ini");
    EXPECT_TRUE(several.startsWith(single)) << several.constData();

    EXPECT_EQ(ReadOtherClocks(ini), (std::vector<int> { 2, 7 }));
    ClockSettingsFile tokyoAgain(ini, 2);
    ClockSettingsFile kathmanduAgain(ini, 7);
    tokyoAgain.read();
    kathmanduAgain.read();
    EXPECT_EQ(tokyoAgain.settings().zone, "Asia/Tokyo");
    EXPECT_EQ(tokyoAgain.settings().label, QString::fromUtf8("東京"));
    EXPECT_EQ(tokyoAgain.settings().skin, "Glass.clk");
    EXPECT_TRUE(tokyoAgain.settings().stayOnTop);
    EXPECT_EQ(tokyoAgain.settings().position, QPoint(700, 20));
    EXPECT_EQ(tokyoAgain.settings().lastSize, 220);
    EXPECT_EQ(kathmanduAgain.settings().zone, "Asia/Kathmandu");
    EXPECT_EQ(kathmanduAgain.settings().skin, "/home/me/mine.clk");
    EXPECT_EQ(kathmanduAgain.settings().readoutFormatIndex, 0);

    // The last other clock gone, the file lists none; the first clock's
    // settings are as a single clock's.
    {
        ProfileUpdate update(ini);
        first.write(update, folder.file("Ocean.clk"), 300);
        for (const int removed : { 2, 7 })
            EraseClockSettings(update, removed);
        WriteOtherClocks(update, {});
        update.Commit();
    }
    EXPECT_EQ(folder.read("vellamor.ini"), single);
}

// A clock is named by its label, else by its zone's place.
TEST(ClockSettings, ClocksAreNamedByLabelOrPlace)
{
    ClockSettings clock;
    EXPECT_EQ(clock.displayName(), QString());
    clock.zone = "Asia/Ho_Chi_Minh";
    EXPECT_EQ(clock.displayName(), "Ho Chi Minh");
    clock.zone = "America/Argentina/Buenos_Aires";
    EXPECT_EQ(clock.displayName(), "Buenos Aires");
    clock.label = "  Office ";
    EXPECT_EQ(clock.displayName(), "Office");
}

TEST(ClockSettings, ListOfOtherClocksToleratesDamage)
{
    TempFolder folder;
    folder.write("vellamor.ini", "[Clocks]\nOthers= 5, x,1,-3,5 ,3,,\n");
    EXPECT_EQ(ReadOtherClocks(folder.file("vellamor.ini")), (std::vector<int> { 3, 5 }));
    EXPECT_TRUE(ReadOtherClocks(folder.file("none.ini")).empty());
}

// With no clock running, the tool adds and removes clocks in the file
// itself: a clock like the first without a skin of its own, numbers never
// reused while listed, the first clock refused.
TEST(ClockChange, ClocksAddedAndRemovedInTheFile)
{
    TempFolder folder;
    folder.becomeProgramFolder();
    const QString ini = folder.file("vellamor.ini");
    folder.write("vellamor.ini", "[Default]\nSkin=Ember.clk\n[Size]\nLastOne=250\n");
    EXPECT_EQ(AddClockToSettingsFile(ini, { QString(), "Asia/Tokyo", QString::fromUtf8("東京") }), 2);
    EXPECT_EQ(AddClockToSettingsFile(ini, { folder.file("Glass.clk"), QString(), "Home" }), 3);
    ClockSettingsFile tokyo(ini, 2);
    tokyo.read();
    EXPECT_EQ(tokyo.settings().skin, "Ember.clk");
    EXPECT_EQ(tokyo.settings().lastSize, 250);
    EXPECT_EQ(tokyo.settings().label, QString::fromUtf8("東京"));
    EXPECT_FALSE(tokyo.settings().positionStored); // placed beside the others when shown

    EXPECT_EQ(ProblemOfRemoving(1, ReadOtherClocks(ini)), "Clock 1 is the first clock: it ends with the program");
    EXPECT_EQ(ProblemOfRemoving(7, ReadOtherClocks(ini)), "There is no clock 7");
    RemoveClockFromSettingsFile(ini, 2);
    EXPECT_EQ(ReadOtherClocks(ini), std::vector<int> { 3 });
    EXPECT_FALSE(folder.read("vellamor.ini").contains("Clock 2"));
    EXPECT_EQ(NextClockNumber({ 3 }, 5), 6);
    EXPECT_FALSE(ProblemOfNewClock({ QString(), "Mars/Olympus", QString() }).isEmpty());
    EXPECT_TRUE(ProblemOfNewClock({ QString(), QString(), QString(kMaxLabelLength, u'Ж') }).isEmpty());
    EXPECT_FALSE(ProblemOfNewClock({ QString(), QString(), QString(kMaxLabelLength + 1, u'Ж') }).isEmpty());
}

// Every text of a request arrives as sent, whatever its characters.
TEST(ClockChange, RequestsCarryTheirTextsWhole)
{
    const NewClock sent { "/home/me/my skins/Tab\tand\nline.clk", "America/St_Johns", QString::fromUtf8("St. John's 100%") };
    const std::optional<ClockRequest> added = ParseClockRequest(AddClockRequest(sent));
    ASSERT_TRUE(added);
    EXPECT_EQ(added->kind, ClockRequest::Kind::Add);
    EXPECT_EQ(added->clock.skinFile, sent.skinFile);
    EXPECT_EQ(added->clock.zone, sent.zone);
    EXPECT_EQ(added->clock.label, sent.label);
    EXPECT_EQ(AddClockRequest(sent).count('\n'), 1);
    const std::optional<ClockRequest> removed = ParseClockRequest(RemoveClockRequest(4));
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->number, 4);
    for (const char* line : { "show\n", "clocks\tremove\tx\n", "clocks\tadd\ta\n", "clocks\tremove\t4" })
        EXPECT_FALSE(ParseClockRequest(line)) << line;
}

} // namespace

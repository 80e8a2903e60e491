/*
 * Checks the INI-backed settings store against a real file in a temporary folder, both as a plain
 * name-to-integer store and under the settings groups. Values written through one store object are
 * read back by a second one, or by QSettings or a file stream directly, so a value that merely
 * stayed in the writing object would not pass. The fixture is built anew for each test, so no test
 * sees another's file.
 */
#include "persistence/QtSettingsStore.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/ByteOrder.h"
#include "persistence/SettingsGroups.h"
#include "support/RecordingState.h"
#include "support/StateFactory.h"

namespace tq {
namespace {

class QtSettingsStoreTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no store is opened on a path
    // without a folder.
    void SetUp() override { ASSERT_TRUE(Folder.isValid()); }
    std::string IniPath() const { return Folder.filePath("settings.ini").toStdString(); }

    QTemporaryDir Folder;
};

TEST_F(QtSettingsStoreTest, ValuesLiveInTheirSection) {
    {
        CQtSettingsStore store(IniPath());
        store.WriteInt("RefLvl", -70);
        store.WriteInt("TimeMarkerVal", INT32_MIN);
    }
    // The first store is gone by now; its closing brace ends it before the file is opened a second
    // way.
    QSettings raw(QString::fromStdString(IniPath()), QSettings::IniFormat);
    EXPECT_EQ(raw.value("Tarnquill2/RefLvl").toInt(), -70);
    raw.setValue("Tarnquill2/Broken", "not a number");
    // 2^40 does not fit in 32 bits, and its low 32 bits are zero. It has to read as absent, not as
    // a truncated 0.
    raw.setValue("Tarnquill2/Huge", 1LL << 40);
    raw.sync();

    CQtSettingsStore store(IniPath());
    EXPECT_EQ(store.ReadInt("RefLvl"), -70);
    EXPECT_EQ(store.ReadInt("TimeMarkerVal"), INT32_MIN);
    EXPECT_EQ(store.ReadInt("Absent"), std::nullopt);
    EXPECT_EQ(store.ReadInt("Broken"), std::nullopt);
    EXPECT_EQ(store.ReadInt("Huge"), std::nullopt);
}

TEST_F(QtSettingsStoreTest, GroupsSurviveARestart) {
    {
        CQtSettingsStore store(IniPath());
        auto s = test::MakeState<test::CRecordingState>();
        s->SettingsStore = &store;
        PutU32(s->SweepHeader, 98000);
        PutU32(s->SweepHeader + 4, 400);
        PutU16(s->SweepHeader + 8, 1);
        PutU16(s->SweepHeader + 10, 1600);
        // The reference level follows the 12 bytes of the sweep plan in the same header.
        PutI16(s->SweepHeader + 12, -50);
        PutU16(s->TrigReport, static_cast<uint16_t>(-40));
        // Delay words count steps of 1/80 us, so 8 comes back as the 0.1 us expected below.
        PutU16(s->TrigReport + 2, 8);
        s->ScreenAvg = 12;
        s->PanelSwitches.SetViewChannels(1);
        for (int group : SETTINGS_GROUPS) SaveSettingsGroup(*s, group);
    }
    CQtSettingsStore store(IniPath());
    auto s = test::MakeState<test::CRecordingState>();
    s->SettingsStore = &store;
    for (int group : SETTINGS_GROUPS) LoadSettingsGroup(*s, group);
    EXPECT_EQ(GetU32(s->SweepRequest), 98000u);
    EXPECT_EQ(s->SetRefLvl, -50);
    EXPECT_EQ(s->TriggerLevel, -40);
    EXPECT_EQ(s->TriggerDelayUs, 0.1);
    EXPECT_EQ(s->ScreenAvg, 12);
    EXPECT_EQ(s->PanelSwitches.GetViewChannels(), 1);
}

TEST_F(QtSettingsStoreTest, ASavedGroupIsOnDiskWhileTheProgramRuns) {
    CQtSettingsStore store(IniPath());
    auto s = test::MakeState<test::CRecordingState>();
    s->SettingsStore = &store;
    PutI16(s->SweepHeader + 12, -60);
    // The store stays alive while the file is read, so the save itself must have reached the disk,
    // without help from a destructor.
    SaveSettingsGroup(*s, 2);
    // Read the file itself: settings objects of one process share a cache.
    std::ifstream file(IniPath());
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("[Tarnquill2]"), std::string::npos) << text;
    EXPECT_NE(text.find("RefLvl=-60"), std::string::npos) << text;
}

}  // namespace
}  // namespace tq

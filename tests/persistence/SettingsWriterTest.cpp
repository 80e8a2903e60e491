// The settings writer: what reaches the backing store, how often, from which
// thread, and that the program reads back what it wrote.
#include "persistence/SettingsWriter.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/ByteOrder.h"
#include "persistence/QtSettingsStore.h"
#include "persistence/SettingsGroups.h"
#include "support/LoggedSettingsStore.h"
#include "support/ManualWriterClock.h"
#include "support/RecordingState.h"
#include "support/StateFactory.h"
#include "support/WaitUntil.h"

namespace tq {
namespace {

using test::Clock;
using test::CStoreLog;
using test::WriterOn;
using namespace std::chrono_literals;

// Saves group 2 with the reported reference level and status bits.
void SaveReference(CAnalyzerState& state, int16_t refLvl, uint8_t statusBits) {
    PutI16(state.SweepHeader + SWEEP_PARAMS_BYTES, refLvl);
    state.SweepHeader[SWEEP_PARAMS_BYTES + 2] = statusBits;
    SaveSettingsGroup(state, 2);
}

TEST(SettingsWriter, AGroupEqualToTheStoreWritesNothing) {
    struct CCase {
        const char* What;
        std::optional<int32_t> Stored;
        std::vector<int16_t> Saved;  // reference levels, one save each
        size_t Writes;
    };
    const CCase cases[] = {
        {"a new value, saved twice", std::nullopt, {-40, -40}, 1},
        {"the stored value again", -40, {-40}, 0},
        {"the stored value a hundred times", -70, std::vector<int16_t>(100, -70), 0},
        {"a change, then the same again", -40, {-50, -50, -50}, 1},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.What);
        CStoreLog log;
        if (c.Stored) log.Values["RefLvl"] = *c.Stored;
        auto state = test::MakeState<test::CRecordingState>();
        {
            auto writer = WriterOn(log);
            state->SettingsStore = writer.get();
            for (size_t i = 0; i < c.Saved.size(); ++i) {
                // The clip bit may toggle: it is no stored value.
                SaveReference(*state, c.Saved[i], static_cast<uint8_t>(i & 1));
            }
        }
        EXPECT_EQ(log.Flushes.size(), c.Writes);
        EXPECT_EQ(log.Values["RefLvl"], c.Saved.back());
    }
}

TEST(SettingsWriter, TheProgramReadsBackWhatItWroteBeforeItIsStored) {
    CStoreLog log;
    log.Values["ScreenAvg"] = 12;
    log.Values["NotASetting"] = 5;
    auto writer = WriterOn(log);
    EXPECT_EQ(writer->ReadInt("ScreenAvg"), 12);
    EXPECT_EQ(writer->ReadInt("RefLvl"), std::nullopt);
    EXPECT_EQ(writer->ReadInt("NotASetting"), std::nullopt);  // never read ahead
    writer->WriteInt("ScreenAvg", 30);
    EXPECT_EQ(writer->ReadInt("ScreenAvg"), 30);
    writer->Flush();
    EXPECT_EQ(writer->ReadInt("ScreenAvg"), 30);
    writer.reset();
    EXPECT_EQ(log.Values["ScreenAvg"], 30);
}

TEST(SettingsWriter, APlanChangingEverySegmentIsWrittenAtMostOnceASecond) {
    CStoreLog log;
    test::CManualWriterClock clock;
    auto state = test::MakeState<test::CRecordingState>();
    auto writer = std::make_unique<CSettingsWriter>(std::make_unique<test::CLoggedStore>(log),
                                                    SettingsValueNames(), 1s, &clock);
    state->SettingsStore = writer.get();
    const auto savePlanAt = [&](Clock::duration now, uint32_t startBin) {
        clock.Set(now);
        PutU32(state->SweepHeader, startBin);
        SaveSettingsGroup(*state, 1);
    };
    const auto writes = [&](int count) {
        return test::WaitUntil([&] { return writer->Writes() == count; }, 10s);
    };
    const auto parked = [&] { return test::WaitUntil([&] { return clock.WriterParked(); }, 10s); };

    savePlanAt(0ms, 49000);  // the first change goes out at once
    ASSERT_TRUE(writes(1)) << "the first change was never written";
    savePlanAt(500ms, 49001);  // within the second: waits for its end
    ASSERT_TRUE(parked()) << "the writer did not wait out the interval";
    EXPECT_EQ(clock.ParkedUntil(), 1000ms);
    savePlanAt(900ms, 49002);  // replaces the one waiting
    EXPECT_EQ(writer->Writes(), 1);
    clock.Set(1000ms);
    ASSERT_TRUE(writes(2)) << "the interval ended and nothing was written";
    {
        std::lock_guard lock(log.Mutex);
        EXPECT_EQ(log.Values["StartBin"], 49002) << "the last value wins";
    }
    savePlanAt(1200ms, 49003);
    ASSERT_TRUE(parked());
    EXPECT_EQ(clock.ParkedUntil(), 2000ms);
    writer.reset();  // what is pending is written at the end, without waiting
    EXPECT_EQ(log.Flushes.size(), 3u);
    EXPECT_EQ(log.Values["StartBin"], 49003);
    // Only the writer's thread touched the store.
    ASSERT_EQ(log.Threads.size(), 1u);
    EXPECT_NE(*log.Threads.begin(), std::this_thread::get_id());
}

// The receiver thread saves the plan it is told while the interface thread
// saves its own groups and reads; run under ThreadSanitizer too.
TEST(SettingsWriter, SavesFromBothThreadsReachTheFileInOrder) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string iniPath = folder.filePath("settings.ini").toStdString();
    auto state = test::MakeState<test::CRecordingState>();
    {
        CSettingsWriter writer(std::make_unique<CQtSettingsStore>(iniPath), SettingsValueNames(),
                               20ms);
        state->SettingsStore = &writer;
        std::thread receiver([&] {
            for (uint32_t i = 0; i < 300; ++i) {
                CStateLockGuard hold(state->SweepLock);
                PutU32(state->SweepHeader, 49000 + i);
                SaveSettingsGroup(*state, 1);
            }
        });
        for (int i = 0; i < 300; ++i) {
            CStateLockGuard hold(state->SweepLock);
            const auto depth = static_cast<uint16_t>(1 + i % 100);
            state->ScreenAvg = depth;
            SaveSettingsGroup(*state, 200);
            state->ScreenAvg = 0;
            LoadSettingsGroup(*state, 200);
            EXPECT_EQ(state->ScreenAvg, depth);
            writer.ReadInt("StartBin");
        }
        receiver.join();
    }
    QSettings file(QString::fromStdString(iniPath), QSettings::IniFormat);
    EXPECT_EQ(file.value("Tarnquill2/StartBin").toInt(), 49299);
    EXPECT_EQ(file.value("Tarnquill2/ScreenAvg").toInt(), 100);
}

}  // namespace
}  // namespace tq

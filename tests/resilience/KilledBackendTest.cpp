// SIGKILL during syncs: the database opens again, passes its integrity check,
// and holds for each player the last answered sync or a later one (one that
// was written but whose answer the kill cut off), never a torn or mixed record.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSyncClient.h"

namespace {

constexpr int kRounds = 5;
constexpr int kClients = 4;
constexpr int kSyncsPerRound = 40;  // per client; the kill comes well before the last
constexpr unsigned kSeed = 35;

std::string IntegrityCheck(const std::string& dbPath) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot open";
    }
    std::string result;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) result += reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    sqlite3_finalize(st);
    sqlite3_close(db);
    return result;
}

TEST(BackendFaults, KilledDuringSyncsLosesNothing) {
    engine::Log::SetEcho(false);
    hbtest::BackendProcess backend;
    std::mt19937 rng(kSeed);
    std::vector<std::unique_ptr<hbtest::BackendSyncClient>> devices;
    for (int c = 0; c < kClients; ++c) {
        devices.push_back(
            std::make_unique<hbtest::BackendSyncClient>(backend.Host(), backend.Port(), "kill-device-" + std::to_string(c)));
        ASSERT_TRUE(devices.back()->Create());
    }
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The kill lands after this many answered syncs of the round (seeded).
        const int killAfter = std::uniform_int_distribution<int>(1, kClients * kSyncsPerRound / 2)(rng);
        std::atomic<int> answered{0};
        std::atomic<bool> killed{false};
        std::atomic<int> unexpectedFailures{0};
        std::atomic<int> finished{0};
        std::vector<std::thread> threads;
        for (auto& device : devices) {
            auto* d = device.get();
            threads.emplace_back([d, &answered, &killed, &unexpectedFailures, &finished] {
                for (int i = 0; i < kSyncsPerRound; ++i) {
                    if (d->Sync()) {
                        answered.fetch_add(1);
                        continue;
                    }
                    if (!killed.load()) unexpectedFailures.fetch_add(1);
                    break;
                }
                finished.fetch_add(1);
            });
        }
        while (answered.load() < killAfter && finished.load() < kClients) std::this_thread::yield();
        killed.store(true);
        backend.Kill();
        for (auto& t : threads) t.join();
        EXPECT_EQ(unexpectedFailures.load(), 0) << "syncs failed before the kill";

        EXPECT_EQ(IntegrityCheck(backend.DbPath()), "ok");
        ASSERT_NO_THROW(backend.Restart()) << backend.ReadLog();
        for (auto& device : devices) {
            device->Reconnect(backend.Host(), backend.Port());
            const auto stored = device->ReadStoredSync();
            ASSERT_TRUE(stored) << device->device << ": the stored record is torn or another player's";
            EXPECT_GE(*stored, device->acked) << device->device << " lost an answered sync";
            EXPECT_LE(*stored, device->sent) << device->device << " holds a sync it never sent";
            // The next round goes on from what the back-end holds.
            device->sent = device->acked = *stored;
        }
    }
}

}  // namespace

// Many devices syncing at once, each its own player, beside static content
// fetches: every sync is answered, and every player's stored record is its
// own last answered one, never another player's.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSyncClient.h"

namespace {

constexpr int kClients = 64;
constexpr int kSyncs = 20;  // per client, after its POST

TEST(BackendLoad, SixtyFourClientsLoseNoSync) {
    engine::Log::SetEcho(false);
    hbtest::BackendProcess backend;
    std::vector<std::unique_ptr<hbtest::BackendSyncClient>> devices;
    for (int c = 0; c < kClients; ++c)
        devices.push_back(std::make_unique<hbtest::BackendSyncClient>(backend.Host(), backend.Port(),
                                                                      "load-device-" + std::to_string(c)));
    std::atomic<int> failedSyncs{0}, failedFetches{0};
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (auto& device : devices) {
        auto* d = device.get();
        threads.emplace_back([d, &failedSyncs, &failedFetches, &go] {
            while (!go.load()) std::this_thread::yield();
            if (!d->Create()) {
                failedSyncs.fetch_add(1);
                return;
            }
            for (int i = 0; i < kSyncs; ++i) {
                if (!d->Sync()) failedSyncs.fetch_add(1);
                if (!d->FetchStatic("/content/sample.png")) failedFetches.fetch_add(1);
            }
        });
    }
    go.store(true);
    for (auto& t : threads) t.join();
    EXPECT_EQ(failedSyncs.load(), 0) << backend.ReadLog().substr(0, 4000);
    EXPECT_EQ(failedFetches.load(), 0);
    for (auto& device : devices) {
        ASSERT_FALSE(device->id.empty()) << device->device;
        EXPECT_EQ(device->acked, kSyncs) << device->device;
        EXPECT_EQ(device->ReadStoredSync(), std::optional<int>(device->acked)) << device->device;
    }
}

}  // namespace

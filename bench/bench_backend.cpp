// The built back-end under load on loopback: 64 concurrent clients, each
// syncing its own player 100 times (a POST, then PUTs) and fetching as many
// static content files. Reports syncs per second, the 50th and 99th
// percentile sync latency and how much a sync costs next to a static file.
// Afterwards every player's stored record must be its last answered sync.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "tests/support/BackendProcess.h"
#include "tests/support/BackendSyncClient.h"

namespace {

constexpr int kClients = 64;
constexpr int kSyncs = 100;  // per client, after its POST
constexpr const char* kStaticFile = "/content/sample.png";

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes the samples by value, so sorting leaves the caller's vector as it was. The index is the
// truncated product: 6464 samples at p = 0.99 give 6399.36, so element 6399 of the sorted copy.
// The cap at size - 1 matters when p is 1, where the product equals the size. An empty set gives
// 0.
double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    return values[at];
}

// The 0.0 start value makes the sum a double; an integer 0 would truncate at each addition. An
// empty set gives 0 instead of dividing by zero.
double Mean(const std::vector<double>& values) {
    return values.empty() ? 0 : std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
}

void BM_BackendSyncsUnderLoad(benchmark::State& state) {
    engine::Log::SetEcho(false);
    for (auto _ : state) {
        // Starting the server process, the clients and the threads is kept out of the measured
        // time.
        state.PauseTiming();
        hbtest::BackendProcess backend;
        std::vector<std::unique_ptr<hbtest::BackendSyncClient>> devices;
        for (int c = 0; c < kClients; ++c)
            devices.push_back(std::make_unique<hbtest::BackendSyncClient>(backend.Host(), backend.Port(),
                                                                          "bench-device-" + std::to_string(c)));
        // One vector per client. Each thread appends only to the vectors at its own index, so the
        // samples need no lock.
        std::vector<std::vector<double>> syncMs(kClients), staticMs(kClients);
        std::atomic<int> failures{0};
        // Holds every thread in a spin until all are created, so the clients start together and
        // thread creation is not part of the load.
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int c = 0; c < kClients; ++c) {
            // c is captured by value because the loop changes it while earlier threads are already
            // running; the rest is shared by reference and outlives the joins below.
            threads.emplace_back([&, c] {
                auto& d = *devices[c];
                while (!go.load()) std::this_thread::yield();
                auto t0 = Clock::now();
                // Without its first record a client has nothing to update, so it stops here,
                // adding one failure and no samples.
                if (!d.Create()) {
                    failures.fetch_add(1);
                    return;
                }
                syncMs[c].push_back(Ms(Clock::now() - t0));
                for (int i = 0; i < kSyncs; ++i) {
                    t0 = Clock::now();
                    // A failed sync is counted but still timed, and the client carries on with the
                    // next one.
                    if (!d.Sync()) failures.fetch_add(1);
                    syncMs[c].push_back(Ms(Clock::now() - t0));
                    t0 = Clock::now();
                    if (!d.FetchStatic(kStaticFile)) failures.fetch_add(1);
                    staticMs[c].push_back(Ms(Clock::now() - t0));
                }
            });
        }
        state.ResumeTiming();
        const auto start = Clock::now();
        go.store(true);
        // The joins also make the threads' samples and the devices' counters visible here, so the
        // code below reads them without locking.
        for (auto& t : threads) t.join();
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();

        int lost = 0;
        // acked has to be 100, not 101, so the POST does not count towards it. An empty optional
        // never equals a filled one, so a record that cannot be read back counts as lost too.
        for (auto& d : devices)
            if (d->acked != kSyncs || d->ReadStoredSync() != std::optional<int>(d->acked)) ++lost;
        std::vector<double> syncs, statics;
        for (int c = 0; c < kClients; ++c) {
            syncs.insert(syncs.end(), syncMs[c].begin(), syncMs[c].end());
            statics.insert(statics.end(), staticMs[c].begin(), staticMs[c].end());
        }
        state.counters["syncs_per_s"] = static_cast<double>(syncs.size()) / seconds;
        state.counters["sync_p50_ms"] = Percentile(syncs, 0.50);
        state.counters["sync_p99_ms"] = Percentile(syncs, 0.99);
        state.counters["static_p50_ms"] = Percentile(statics, 0.50);
        // The lower bound keeps the division finite when no static fetch was timed.
        state.counters["sync_per_static"] = Mean(syncs) / std::max(Mean(statics), 1e-9);
        state.counters["failures"] = failures.load();
        state.counters["lost_or_mixed"] = lost;
        if (failures.load() || lost) state.SkipWithError("a sync failed, was lost or mixed between players");
        state.ResumeTiming();
    }
}
// One iteration is already a full run of 64 clients, so repetitions show the spread instead. Real
// time is used because the work happens in other threads and another process, which this thread's
// CPU time would miss.
BENCHMARK(BM_BackendSyncsUnderLoad)->Iterations(1)->Repetitions(3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

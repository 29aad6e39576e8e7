// Preference store cost: setting, reading and saving 1,000 keys of mixed types.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace {

using engine::PlayerPrefs;

constexpr int kKeys = 1000;

// Built on the first call and shared afterwards, so later rounds do not pay for making the key
// strings.
const std::vector<std::string>& Keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (int i = 0; i < kKeys; i++) k.push_back("pref_key_" + std::to_string(i));
        return k;
    }();
    return keys;
}

// Ties an open store to a fresh directory for one benchmark's lifetime. PlayerPrefs is used
// through static calls, so two of these should not be alive at once.
struct TempStore {
    std::string dir;
    TempStore() {
        engine::Log::SetEcho(false);
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/hb_bench_prefs_XXXXXX";
        dir = mkdtemp(tmpl);
        PlayerPrefs::Open(dir);
    }
    ~TempStore() {
        // The store is closed before its directory is deleted under it.
        PlayerPrefs::Close();
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// The key's index fixes its type: 0 is an int, 1 a float, 2 a string, 3 an int again. The round
// shifts the values, so consecutive rounds differ: key 4 holds 2.0 in round 0 and 3.0 in round 1.
void SetAll(int round) {
    const auto& keys = Keys();
    for (int i = 0; i < kKeys; i++) {
        switch (i % 3) {
            case 0: PlayerPrefs::SetInt(keys[i], i + round); break;
            case 1: PlayerPrefs::SetFloat(keys[i], i * 0.5f + round); break;
            default: PlayerPrefs::SetString(keys[i], "value " + std::to_string(i + round)); break;
        }
    }
}

void BM_Set1000(benchmark::State& state) {
    TempStore store;
    int round = 0;
    for (auto _ : state) SetAll(round++);
    // Counts keys, not rounds, so the reported rate is per single set.
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Set1000);

void BM_Get1000(benchmark::State& state) {
    TempStore store;
    SetAll(0);
    const auto& keys = Keys();
    for (auto _ : state) {
        long sum = 0;
        for (int i = 0; i < kKeys; i++) {
            // The same i % 3 split as in SetAll, so each key is read with the getter of the type
            // it was stored as.
            switch (i % 3) {
                case 0: sum += PlayerPrefs::GetInt(keys[i]); break;
                case 1: sum += static_cast<long>(PlayerPrefs::GetFloat(keys[i])); break;
                default: sum += static_cast<long>(PlayerPrefs::GetString(keys[i]).size()); break;
            }
        }
        // Keeps the sum observable; otherwise the compiler could drop work whose result is unused.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Get1000);

// One durable commit of 1,000 changed keys (includes the fsyncs).
void BM_SetAndSave1000(benchmark::State& state) {
    TempStore store;
    int round = 0;
    for (auto _ : state) {
        // A new round number changes the values again, so each Save has fresh data for all the
        // keys.
        SetAll(round++);
        PlayerPrefs::Save();
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_SetAndSave1000)->Unit(benchmark::kMillisecond);

// The common case in play: one changed key among 1,000 stored.
void BM_SaveOneChangeOf1000(benchmark::State& state) {
    TempStore store;
    SetAll(0);
    // Commits the full set before timing, so the saves in the loop start from a store with no
    // other pending changes.
    PlayerPrefs::Save();
    int round = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt(Keys()[0], round++);
        PlayerPrefs::Save();
    }
}
BENCHMARK(BM_SaveOneChangeOf1000)->Unit(benchmark::kMicrosecond);

}  // namespace

// Cost of one headless frame: 1,000 objects, each with a behaviour whose Update
// increments a counter, 600 frames per iteration on the simulated clock.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/object/GameObject.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/Engine.h"

namespace {

class Counter : public engine::Behaviour {
public:
    long long updates = 0;

protected:
    void Update() override { ++updates; }
};

void BM_Frame1000Objects(benchmark::State& state) {
    constexpr int kObjects = 1000;
    constexpr int kFrames = 600;
    engine::Log::SetEcho(false);
    engine::EngineOptions options;
    options.clock = std::make_unique<engine::SimulatedClock>(1.0 / 60.0);
    engine::Engine engine(std::move(options));
    std::vector<Counter*> counters;
    counters.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i)
        counters.push_back(&engine::GameObject::Create("obj " + std::to_string(i))->AddComponent<Counter>());
    engine.Step();  // Start runs here, outside the measurement

    for (auto _ : state) engine.RunFrames(kFrames);

    const long long expected = 1 + static_cast<long long>(state.iterations()) * kFrames;
    for (Counter* c : counters)
        if (c->updates != expected) {
            state.SkipWithError("an Update was missed");
            break;
        }
    state.counters["frame"] =
        benchmark::Counter(kFrames, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Frame1000Objects)->Unit(benchmark::kMillisecond);

}  // namespace

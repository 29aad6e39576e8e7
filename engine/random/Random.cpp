/*
 * Generates pseudo-random numbers from a table of 55 values that Reseed fills from the seed and
 * each built-in draw updates. The public draws go through the virtual Sample31, so a subclass
 * overriding it scripts them all. Reproducing a sequence needs the same calls in the same order,
 * because a wide integer range uses two draws and an empty one none. Shared returns the injected
 * source if there is one, otherwise a single built-in instance; nothing here locks the generator
 * state.
 */
#include "engine/random/Random.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <random>

namespace engine {

namespace {
constexpr int kBig = INT_MAX;
constexpr int kSeed = 161803398;

int EntropySeed() {
    std::random_device rd;
    return static_cast<int>(rd() & 0x7fffffffu);
}

Random* g_injected = nullptr;

// Two's-complement wrap (well defined in C++20), so large seeds mix the same way
// on every build instead of overflowing.
int Wrap(long long v) { return static_cast<int>(static_cast<uint32_t>(v)); }

Random& BuiltIn() {
    static Random shared;
    return shared;
}
}  // namespace

Random::Random() : Random(EntropySeed()) {}

Random::Random(int seed) { Reseed(seed); }

// Knuth's subtractive generator (lags 55 and 24), which yields uniform 31-bit
// draws from a 32-bit seed.
void Random::Reseed(int seed) {
    // std::abs(INT_MIN) would overflow, so INT_MAX stands in for it. Dropping the sign means seeds
    // 5 and -5 give the same sequence.
    int sub = seed == INT_MIN ? INT_MAX : std::abs(seed);
    int mj = Wrap(static_cast<long long>(kSeed) - sub);
    state_[0] = 0;
    state_[55] = mj;
    int mk = 1;
    for (int i = 1; i < 55; i++) {
        // 21 and 55 share no factor, so i from 1 to 54 reaches each of the slots 1 to 54 once (21,
        // 42, 8, ...); slot 55 is already set.
        int ii = (21 * i) % 55;
        state_[ii] = mk;
        mk = Wrap(static_cast<long long>(mj) - mk);
        if (mk < 0) mk += kBig;
        mj = state_[ii];
    }
    for (int k = 1; k < 5; k++) {
        for (int i = 1; i < 56; i++) {
            state_[i] = Wrap(static_cast<long long>(state_[i]) - state_[1 + (i + 30) % 55]);
            if (state_[i] < 0) state_[i] += kBig;
        }
    }
    inext_ = 0;
    inextp_ = 21;
}

int Random::Sample31() {
    int a = inext_ + 1;
    if (a >= 56) a = 1;
    int b = inextp_ + 1;
    if (b >= 56) b = 1;
    int v = state_[a] - state_[b];
    // Keeps the result below INT_MAX, so Sample stays below 1 and Next(maxExclusive) cannot return
    // its bound.
    if (v == kBig) v--;
    if (v < 0) v += kBig;
    state_[a] = v;
    inext_ = a;
    inextp_ = b;
    return v;
}

double Random::Sample() { return Sample31() * (1.0 / kBig); }

// Two draws combined for ranges wider than 31 bits.
double Random::SampleLarge() {
    int r = Sample31();
    bool negative = Sample31() % 2 == 0;
    if (negative) r = -r;
    double d = r;
    d += INT_MAX - 1;
    // The shifted value runs from 0 to 2 * INT_MAX - 2, so the quotient stays below 1.
    d /= 2.0 * INT_MAX - 1;
    return d;
}

int Random::Next() { return Sample31(); }

int Random::Next(int maxExclusive) {
    if (maxExclusive <= 0) return 0;
    return static_cast<int>(Sample() * maxExclusive);
}

int Random::Next(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    long long range = static_cast<long long>(maxExclusive) - min;
    if (range <= INT_MAX) return static_cast<int>(Sample() * static_cast<double>(range)) + min;
    return static_cast<int>(static_cast<long long>(SampleLarge() * static_cast<double>(range)) + min);
}

double Random::NextDouble() { return Sample(); }

int Random::Range(int min, int maxExclusive) { return Next(min, maxExclusive); }

float Random::Value() {
    // Sample31 tops out at INT_MAX - 1, so both 0 and 1 are reachable.
    return static_cast<float>(Sample31() / static_cast<double>(kBig - 1));
}

float Random::Range(float min, float maxInclusive) {
    float t = Value();
    float v = min + (maxInclusive - min) * t;
    // Guard against rounding past the bounds.
    float lo = min < maxInclusive ? min : maxInclusive;
    float hi = min < maxInclusive ? maxInclusive : min;
    return v < lo ? lo : (v > hi ? hi : v);
}

Random& Random::Shared() { return g_injected ? *g_injected : BuiltIn(); }

void Random::InitState(int seed) {
    // Without this, Shared would go on returning the injected source instead of the one reseeded
    // here.
    g_injected = nullptr;
    BuiltIn().Reseed(seed);
}

void Random::SetShared(Random* source) { g_injected = source; }

}  // namespace engine

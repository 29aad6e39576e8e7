#pragma once
// Seedable pseudo-random source with two families of draws:
//  - Next / Next(max) / Next(min, max) / NextDouble: non-negative 31-bit integers
//    and half-open ranges, for code that makes its own generator from a seed;
//  - Range(int, int) (max exclusive), Range(float, float) (max inclusive) and
//    Value() in [0, 1], for gameplay code that draws from the shared source.
// The shared source is one process-wide instance; tests reseed it with InitState
// or replace it with a scripted subclass through SetShared.
#include <cstdint>

namespace engine {

class Random {
public:
    // Seeded from the operating system's entropy: not reproducible.
    Random();
    explicit Random(int seed);
    virtual ~Random() = default;
    Random(const Random&) = default;
    Random& operator=(const Random&) = default;

    // Uniform in [0, 2147483647).
    int Next();
    // Uniform in [0, maxExclusive); 0 when maxExclusive <= 0.
    int Next(int maxExclusive);
    // Uniform in [min, maxExclusive); min when maxExclusive <= min. The range may
    // exceed 2^31 (Next(INT_MIN, INT_MAX) is valid).
    int Next(int min, int maxExclusive);
    // Uniform in [0, 1).
    double NextDouble();

    // Uniform in [min, maxExclusive); min when maxExclusive <= min.
    int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive]; either order of bounds.
    float Range(float min, float maxInclusive);
    // Uniform in [0, 1], both ends included.
    float Value();

    void Reseed(int seed);

    // The process-wide source. Never null.
    static Random& Shared();
    // Reseeds the shared source (and drops an injected one).
    static void InitState(int seed);
    // Injects a source to be returned by Shared(); nullptr restores the built-in
    // one. The caller keeps ownership and must keep it alive while injected.
    static void SetShared(Random* source);

protected:
    // One raw draw, uniform in [0, 2147483647). Scripted test sources override it.
    virtual int Sample31();

private:
    double Sample();
    double SampleLarge();

    int state_[56];
    int inext_ = 0;
    int inextp_ = 21;
};

}  // namespace engine

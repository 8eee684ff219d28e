#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace pk {

// The two random sources the game draws from. Tests script them: scripted values are served
// first, in order; once the queue is empty the real generators continue.
class Random {
public:
    // Uniform 32-bit value (arc4random's role).
    static std::uint32_t uniform32();
    // uniform32() / 2^32 in single precision, in [0, 1) as the game computes it.
    static float fraction();
    // The C library's 48-bit generator: a non-negative 31-bit value (lrand48's role).
    static long lrand48();
    static void srand48(long seed);

    // Seeds the uniform source for a repeatable sequence.
    static void seedUniform(std::uint64_t seed);
    static void scriptUniform(std::vector<std::uint32_t> values);
    // Scripts fractions: each r in [0, 1) is queued as the 32-bit value that yields r.
    static void scriptFractions(const std::vector<float>& fractions);
    static void scriptLrand48(std::vector<long> values);
    // Drops scripted values and reseeds both generators from the system.
    static void reset();
    static std::size_t pendingUniform();
    static std::size_t pendingLrand48();

    // Hears every fraction and 48-bit draw the game makes, scripted or not, so a session can be
    // replayed with the same draws. Empty: nothing hears.
    enum class Draw { Fraction, Lrand48 };
    using DrawObserver = std::function<void(Draw kind, double value)>;
    static void setDrawObserver(DrawObserver observer);
};

} // namespace pk

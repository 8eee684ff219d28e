/*
 * Serves random draws from two separate sources, each with a queue of scripted values that goes
 * ahead of its generator. A draw served from a queue leaves the generator where it was. One mutex
 * guards queues and generators; it is released before the draw observer is called, so the observer
 * can call back in without deadlock. fraction() draws through uniform32() and so shares its queue.
 */
#include "engine/base/Random.h"

#include <cmath>
#include <deque>
#include <mutex>
#include <random>

namespace pk {

namespace {
// The C library's 48-bit linear congruence, written out so that the draws are the same on every
// processor and C library, whatever the width of `long`.
constexpr std::uint64_t kMultiplier = 0x5DEECE66Dull;
constexpr std::uint64_t kIncrement = 0xB;
constexpr std::uint64_t kMask = (1ull << 48) - 1;

// Puts the seed in the upper 32 of the 48 bits, above a fixed low part: seed 1 gives 65536 + 13070
// = 78606.
std::uint64_t seeded48(std::uint32_t seed) {
    return (static_cast<std::uint64_t>(seed) << 16) | 0x330E;
}

struct State {
    std::mutex mutex;
    std::mt19937 uniform{std::random_device{}()};
    std::uint64_t state48 = seeded48(std::random_device{}());
    std::deque<std::uint32_t> scriptedUniform;
    std::deque<long> scriptedLrand;
    Random::DrawObserver observer;
};

State& state() {
    static State s;
    return s;
}
} // namespace

std::uint32_t Random::uniform32() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    if (!s.scriptedUniform.empty()) {
        std::uint32_t v = s.scriptedUniform.front();
        s.scriptedUniform.pop_front();
        return v;
    }
    return static_cast<std::uint32_t>(s.uniform());
}

float Random::fraction() {
    // Single precision as the game does it; a value near 2^32 would round to 1.0f, so clamp to
    // the largest float below 1 to keep r in [0, 1).
    float r = static_cast<float>(uniform32()) / 4294967296.0f;
    r = r < 1.0f ? r : std::nextafter(1.0f, 0.0f);
    if (const DrawObserver& observer = state().observer) {
        observer(Draw::Fraction, r);
    }
    return r;
}

long Random::lrand48() {
    State& s = state();
    long v = 0;
    {
        std::lock_guard lock(s.mutex);
        if (!s.scriptedLrand.empty()) {
            v = s.scriptedLrand.front();
            s.scriptedLrand.pop_front();
        } else {
            // The product may wrap at 64 bits, which leaves the low 48 bits kept by the mask
            // unaffected.
            s.state48 = (kMultiplier * s.state48 + kIncrement) & kMask;
            // Dropping 17 of 48 bits leaves 31, so v lies in 0 to 2147483647 and fits a 32-bit
            // long.
            v = static_cast<long>(s.state48 >> 17);
        }
    }
    if (s.observer) {
        s.observer(Draw::Lrand48, static_cast<double>(v));
    }
    return v;
}

void Random::setDrawObserver(DrawObserver observer) {
    state().observer = std::move(observer);
}

void Random::srand48(long seed) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // Only the low 32 bits of the seed count, as in the C library.
    s.state48 = seeded48(static_cast<std::uint32_t>(seed));
}

void Random::seedUniform(std::uint64_t seed) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    // The engine takes the seed modulo 2^32, so 1 and 4294967297 start the same sequence. Scripted
    // values still queued are served first.
    s.uniform.seed(static_cast<std::mt19937::result_type>(seed));
}

void Random::scriptUniform(std::vector<std::uint32_t> values) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.scriptedUniform.insert(s.scriptedUniform.end(), values.begin(), values.end());
}

void Random::scriptFractions(const std::vector<float>& fractions) {
    std::vector<std::uint32_t> values;
    values.reserve(fractions.size());
    for (float r : fractions) {
        // Rounding up keeps the fraction drawn later from falling below r: 0.5 queues 2147483648
        // and reads back as 0.5, while 1e-10 scales to about 0.43, queues 1 and reads back as
        // about 2.3e-10.
        double v = std::ceil(static_cast<double>(r) * 4294967296.0);
        // An r of 1 scales to 4294967296, which does not fit 32 bits, so 4294967295 is queued; a
        // negative r becomes 0.
        values.push_back(v >= 4294967295.0 ? 4294967295u : static_cast<std::uint32_t>(v < 0 ? 0 : v));
    }
    scriptUniform(std::move(values));
}

void Random::scriptLrand48(std::vector<long> values) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.scriptedLrand.insert(s.scriptedLrand.end(), values.begin(), values.end());
}

// The draw observer stays installed.
void Random::reset() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.scriptedUniform.clear();
    s.scriptedLrand.clear();
    s.uniform.seed(std::random_device{}());
    s.state48 = seeded48(std::random_device{}());
}

std::size_t Random::pendingUniform() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.scriptedUniform.size();
}

std::size_t Random::pendingLrand48() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    return s.scriptedLrand.size();
}

} // namespace pk

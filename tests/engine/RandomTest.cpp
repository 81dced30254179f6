/*
 * Pins down the seeded random generator: integer ranges leave out their upper end, while float
 * ranges include both ends. A test seeds before it draws, so its statistical checks give the same
 * result from run to run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/Random.h"

namespace engine {
namespace {

struct IntCase {
    int low, high;
};

TEST(Random, IntegerRangeNeverReturnsHigh) {
    const IntCase cases[] = {{0, 1}, {0, 6}, {-3, 3}, {1, 3}, {100, 112}};
    Random::Seed(7);
    for (const IntCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.low << ", " << c.high << ")");
        const int span = c.high - c.low;
        // Scaling by span gives an even generator about 2000 hits per value: {100, 112} makes
        // 24000 draws over 12 values. The allowed 250 is more than five standard deviations.
        const int draws = 2000 * span;
        std::map<int, int> seen;
        for (int i = 0; i < draws; ++i) {
            const int v = Random::Range(c.low, c.high);
            ASSERT_GE(v, c.low);
            ASSERT_LT(v, c.high);
            ++seen[v];
        }
        // Every value comes out, about equally often.
        ASSERT_EQ(static_cast<int>(seen.size()), span);
        for (const auto& [value, count] : seen) EXPECT_NEAR(count, 2000, 250) << value;
    }
}

TEST(Random, IntegerRangeEdges) {
    Random::Seed(11);
    // An empty or reversed range has no value to pick, so low comes back: 7 for (7, 2).
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(7, 2), 7);
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        // This width, 4294967295, does not fit a signed int, so computing high - low in int would
        // overflow.
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
        (v < 0 ? negative : positive) = true;
    }
    EXPECT_TRUE(negative && positive);
}

struct FloatCase {
    float low, high;
};

TEST(Random, FloatRangeStaysWithinBothEnds) {
    const FloatCase cases[] = {{0, 1}, {-1.1f, 2.3f}, {0.1f, 0.7f}, {-6.03797007f, 5.56778431f}, {3, 3}, {2, -2}};
    Random::Seed(3);
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.low << ", " << c.high << "]");
        // Sorting the ends covers {2, -2}, which draws from the same interval as {-2, 2}.
        const float lo = std::min(c.low, c.high), hi = std::max(c.low, c.high);
        for (int i = 0; i < 20000; ++i) {
            const float v = Random::Range(c.low, c.high);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
}

TEST(Random, FloatRangeReachesBothEndsExactly) {
    // These seeds make the generator's first draw its lowest and its highest value.
    constexpr std::uint64_t kBottomSeed = 15115159, kTopSeed = 8280086;
    const FloatCase cases[] = {{0, 1}, {-1.1f, 2.3f}, {-6.03797007f, 5.56778431f}, {0.25f, 4.3f}};
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.low << ", " << c.high << "]");
        // Reseeding is needed per check because the extreme value is the first draw after the
        // seed. EXPECT_EQ allows no rounding gap at the ends.
        Random::Seed(kBottomSeed);
        EXPECT_EQ(Random::Range(c.low, c.high), c.low);
        Random::Seed(kTopSeed);
        EXPECT_EQ(Random::Range(c.low, c.high), c.high);
    }
    Random::Seed(kTopSeed);
    EXPECT_EQ(Random::Value(), 1.f);
}

std::vector<double> Draws() {
    std::vector<double> out;
    for (int i = 0; i < 50; ++i) {
        out.push_back(Random::Range(0, 1000));
        out.push_back(Random::Range(-2.f, 2.f));
    }
    return out;
}

TEST(Random, SameSeedSameSequence) {
    Random::Seed(20240);
    EXPECT_EQ(Random::CurrentSeed(), 20240u);
    const std::vector<double> first = Draws();
    Random::Seed(20241);
    const std::vector<double> other = Draws();
    Random::Seed(20240);
    EXPECT_EQ(Draws(), first);
    EXPECT_NE(other, first);
}

TEST(Random, SequenceIsPinnedAcrossBuilds) {
    // Replays of saved levels depend on this exact sequence.
    Random::Seed(42);
    // Folding by xor and multiply depends on order, so swapped draws change the result as well as
    // altered ones. Unsigned overflow simply wraps. The float overload is not covered by this
    // hash.
    std::uint64_t hash = 1469598103934665603ULL;
    for (int i = 0; i < 1000; ++i) hash = (hash ^ static_cast<std::uint64_t>(Random::Range(0, 100))) * 1099511628211ULL;
    EXPECT_EQ(hash, 2002342392019295494ULL);
}

}  // namespace
}  // namespace engine

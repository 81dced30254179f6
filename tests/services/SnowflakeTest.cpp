/*
 * Tests the id generator with clocks set by the test and, in the last test, from several threads.
 * An id holds the milliseconds since twepoch from bit 22 up, five bits each of datacenter and
 * machine, and a 12-bit sequence that allows 4096 ids per millisecond. The clock and both ids are
 * shared by all generators, so the fixture resets them around each test.
 */
#include "services/Snowflake.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Velmora::Utils::Snowflake;

class SnowflakeTest : public ::testing::Test {
protected:
    SnowflakeTest() { Snowflake::Reset(); }
    // Some test clocks capture local variables of the test body by reference, so they must not be
    // called once that test is over.
    ~SnowflakeTest() override { Snowflake::Reset(); }
};

TEST_F(SnowflakeTest, AnIdPacksTimeDatacenterMachineAndSequence) {
    const std::int64_t t = Snowflake::twepoch + 12345;
    Snowflake::SetClock([t] { return t; });
    Snowflake ids(3, 7);
    const std::int64_t first = ids.NextId();
    // The constructor takes the machine first, but the datacenter sits higher in the id. Here that
    // is 51778682880 + 917504 + 12288 = 51779612672, with sequence 0.
    EXPECT_EQ(first, (std::int64_t{12345} << 22) | (7 << 17) | (3 << 12));
    const std::int64_t second = ids.NextId();
    EXPECT_EQ(second - first, 1);  // same millisecond: the sequence counts up
    const auto parts = Snowflake::Split(second);
    EXPECT_EQ(parts.timestamp, t);
    EXPECT_EQ(parts.datacenterId, 7);
    EXPECT_EQ(parts.machineId, 3);
    EXPECT_EQ(parts.sequence, 1);
}

TEST_F(SnowflakeTest, IdsOutsideFiveBitsAreRefusedAndNegativeOnesLeaveTheSharedValue) {
    EXPECT_THROW(
        {
            try {
                // Five bits hold 0 to 31, so 32 is the first value refused. The inner catch checks
                // the message and rethrows, so that the outer macro can check the type.
                Snowflake bad(32);
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "机器码ID非法");
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_THROW(Snowflake(0, 32), std::invalid_argument);
    // These temporaries matter only for the shared ids they leave behind. The -1 keeps machine 5,
    // while its datacenter 3 replaces the 6.
    Snowflake(5, 6);
    Snowflake(-1, 3);
    EXPECT_EQ(Snowflake::machineId(), 5);
    EXPECT_EQ(Snowflake::datacenterId(), 3);
    // The default constructor sets the machine back to 0 but leaves the datacenter alone.
    Snowflake();
    EXPECT_EQ(Snowflake::machineId(), 0);
    EXPECT_EQ(Snowflake::datacenterId(), 3);
}

TEST_F(SnowflakeTest, AUsedUpMillisecondWaitsForTheNextOne) {
    // The clock moves on only after many reads, as a fast machine sees it.
    std::atomic<int> reads = 0;
    const std::int64_t t = Snowflake::twepoch + 1000;
    // The first 4146 reads give t. The 4096 sequence numbers of t run out before that, so id 4097
    // has to keep reading until the clock shows t + 1.
    Snowflake::SetClock([&] { return ++reads > 4096 + 50 ? t + 1 : t; });
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 4097; ++i) ids.push_back(Snowflake::Instance().NextId());
    EXPECT_EQ(Snowflake::Split(ids[4095]).timestamp, t);
    EXPECT_EQ(Snowflake::Split(ids[4095]).sequence, 4095);
    EXPECT_EQ(Snowflake::Split(ids[4096]).timestamp, t + 1);
    EXPECT_EQ(Snowflake::Split(ids[4096]).sequence, 0);
    EXPECT_GT(reads.load(), 4097);  // it read the clock again while waiting
}

TEST_F(SnowflakeTest, AClockThatStepsBackNeitherFailsNorRepeatsNorWaits) {
    std::int64_t now = Snowflake::twepoch + 100000;
    std::atomic<long> reads = 0;
    Snowflake::SetClock([&] {
        ++reads;
        return now;
    });
    std::vector<std::int64_t> ids;
    for (int i = 0; i < 10; ++i) ids.push_back(Snowflake::Instance().NextId());
    now -= 60000;  // a minute back, and it stays there
    // These 12288 ids and the 10 before them need at least four different timestamps at 4096 each.
    // The clock stands still, so the generator has to advance the time on its own.
    for (int i = 0; i < 3 * 4096; ++i) ids.push_back(Snowflake::Instance().NextId());
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
    EXPECT_EQ(std::set<std::int64_t>(ids.begin(), ids.end()).size(), ids.size());
    EXPECT_GT(Snowflake::clockBehindCount(), 0);
    // Waiting for a clock that never catches up would not end. Staying under two reads per id
    // shows that the generator does not spin.
    EXPECT_LT(reads.load(), 2 * static_cast<long>(ids.size()));  // no waiting for the clock to come back
}

TEST_F(SnowflakeTest, ManyThreadsNeverShareAnId) {
    constexpr int kThreads = 8, kEach = 25000;
    // Sized before the threads start and not resized afterwards. Each thread appends only to its
    // own inner vector, so no lock is needed.
    std::vector<std::vector<std::int64_t>> made(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&made, t] {
            for (int i = 0; i < kEach; ++i) made[static_cast<std::size_t>(t)].push_back(Snowflake::Instance().NextId());
        });
    for (auto& t : threads) t.join();
    std::set<std::int64_t> all;
    for (const auto& m : made) {
        EXPECT_TRUE(std::is_sorted(m.begin(), m.end()));
        all.insert(m.begin(), m.end());
    }
    // The set drops duplicates, so its size equals 200000 only if no id was given out twice. That
    // many ids span at least 49 milliseconds, so used-up milliseconds are covered as well.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kEach));
}

}  // namespace

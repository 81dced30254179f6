#pragma once
#include <cstdint>
#include <functional>

namespace Velmora::Utils {

// 64-bit identifiers ordered by time: from the top, a zero sign bit, 41
// bits of milliseconds since twepoch, 5 bits of datacenter, 5 of machine
// and a 12-bit sequence within the millisecond.
//
// The generator state is one per process, shared by every instance, and
// NextId() holds a process-wide lock while it makes an id, so ids from many
// threads never repeat.
//
// Time: when the 4096 ids of a millisecond are used up, NextId() waits for
// the clock's next millisecond. When the clock steps back (a time sync, the
// player changing it) it neither fails nor waits for the clock to catch up:
// it goes on counting in the last millisecond it used, moving one
// millisecond ahead whenever that one is used up, so ids keep rising.
class Snowflake {
public:
    static constexpr std::int64_t twepoch = 687888001020;  // 1991-10-19 16:00:01.020 UTC
    static constexpr int machineIdBits = 5;
    static constexpr int datacenterIdBits = 5;
    static constexpr std::int64_t maxMachineId = (1 << machineIdBits) - 1;
    static constexpr std::int64_t maxDatacenterId = (1 << datacenterIdBits) - 1;
    static constexpr int sequenceBits = 12;
    static constexpr int machineIdShift = sequenceBits;
    static constexpr int datacenterIdShift = sequenceBits + machineIdBits;
    static constexpr int timestampLeftShift = sequenceBits + machineIdBits + datacenterIdBits;
    static constexpr std::int64_t sequenceMask = (1 << sequenceBits) - 1;

    // Each sets the shared ids. A negative id leaves its shared value as it
    // is; one above 31 throws std::invalid_argument.
    Snowflake();
    explicit Snowflake(std::int64_t machineId);
    Snowflake(std::int64_t machineId, std::int64_t datacenterId);

    static Snowflake& Instance();
    std::int64_t NextId();

    static std::int64_t machineId();
    static std::int64_t datacenterId();
    // How many ids were made while the clock was behind the last one.
    static std::int64_t clockBehindCount();

    // Milliseconds since 1970 UTC. Null restores the system clock.
    static void SetClock(std::function<std::int64_t()> utcMillis);
    // Back to the state of a fresh process (tests).
    static void Reset();

    struct Parts {
        std::int64_t timestamp;  // ms since 1970
        std::int64_t datacenterId;
        std::int64_t machineId;
        std::int64_t sequence;
    };
    static Parts Split(std::int64_t id);

private:
    static void SetIds(std::int64_t machineId, std::int64_t datacenterId);
};

}  // namespace Velmora::Utils

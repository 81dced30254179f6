/*
 * Packs a millisecond time, a datacenter id, a machine id and a sequence number into one 64-bit
 * id. All Snowflake objects share a single generator behind one mutex, so ids set through one
 * object apply to all of them. NextId never lets the generator's time go back, even when the clock
 * does.
 */
#include "services/Snowflake.h"

#include <chrono>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace Velmora::Utils {
namespace {

struct Generator {
    std::mutex mutex;
    std::int64_t machineId = 0;
    std::int64_t datacenterId = 0;
    std::int64_t sequence = 0;
    std::int64_t lastTimestamp = -1;
    std::int64_t behindCount = 0;
    std::function<std::int64_t()> clock;
};
Generator& G() {
    static Generator g;
    return g;
}

std::int64_t SystemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Called with the mutex held, so a clock given to SetClock must not call back into Snowflake: the
// mutex is not recursive.
std::int64_t Read(const Generator& g) { return g.clock ? g.clock() : SystemMillis(); }

}  // namespace

Snowflake::Snowflake() { SetIds(0, -1); }
Snowflake::Snowflake(std::int64_t machineId) { SetIds(machineId, -1); }
Snowflake::Snowflake(std::int64_t machineId, std::int64_t datacenterId) { SetIds(machineId, datacenterId); }

// A negative id means "leave as it is", so Snowflake(5) sets the machine id and keeps the
// datacenter id.
void Snowflake::SetIds(std::int64_t machineId, std::int64_t datacenterId) {
    Generator& g = G();
    std::lock_guard lock(g.mutex);
    if (machineId >= 0) {
        if (machineId > maxMachineId) throw std::invalid_argument("机器码ID非法");
        g.machineId = machineId;
    }
    if (datacenterId >= 0) {
        if (datacenterId > maxDatacenterId) throw std::invalid_argument("数据中心ID非法");
        g.datacenterId = datacenterId;
    }
}

Snowflake& Snowflake::Instance() {
    static Snowflake instance;
    return instance;
}

std::int64_t Snowflake::NextId() {
    Generator& g = G();
    std::lock_guard lock(g.mutex);
    std::int64_t timestamp = Read(g);
    // A clock that went back is counted, and ids continue on the last time used, so they do not
    // repeat.
    if (timestamp < g.lastTimestamp) {
        ++g.behindCount;
        timestamp = g.lastTimestamp;
    }
    if (timestamp == g.lastTimestamp) {
        // The mask wraps the sequence to 0 after its highest value, which marks the millisecond as
        // full.
        g.sequence = (g.sequence + 1) & sequenceMask;
        if (g.sequence == 0) {
            // This millisecond is used up: wait for the next one, unless the
            // clock is behind, where waiting could take as long as it went back.
            std::int64_t now = Read(g);
            while (now == g.lastTimestamp) {
                std::this_thread::yield();
                now = Read(g);
            }
            // With last time 1000 and a clock at 990, the id takes 1001 and sequence 0, running
            // ahead of the clock.
            timestamp = now > g.lastTimestamp ? now : g.lastTimestamp + 1;
        }
    } else {
        g.sequence = 0;
    }
    g.lastTimestamp = timestamp;
    return ((timestamp - twepoch) << timestampLeftShift) | (g.datacenterId << datacenterIdShift) |
           (g.machineId << machineIdShift) | g.sequence;
}

std::int64_t Snowflake::machineId() {
    std::lock_guard lock(G().mutex);
    return G().machineId;
}
std::int64_t Snowflake::datacenterId() {
    std::lock_guard lock(G().mutex);
    return G().datacenterId;
}
std::int64_t Snowflake::clockBehindCount() {
    std::lock_guard lock(G().mutex);
    return G().behindCount;
}

void Snowflake::SetClock(std::function<std::int64_t()> utcMillis) {
    std::lock_guard lock(G().mutex);
    G().clock = std::move(utcMillis);
}

void Snowflake::Reset() {
    Generator& g = G();
    std::lock_guard lock(g.mutex);
    g.machineId = 0;
    g.datacenterId = 0;
    g.sequence = 0;
    g.lastTimestamp = -1;
    g.behindCount = 0;
    g.clock = nullptr;
}

Snowflake::Parts Snowflake::Split(std::int64_t id) {
    // Undoes the packing in NextId. The highest ids serve as masks, which works because they are
    // all one bits.
    return {(id >> timestampLeftShift) + twepoch, (id >> datacenterIdShift) & maxDatacenterId,
            (id >> machineIdShift) & maxMachineId, id & sequenceMask};
}

}  // namespace Velmora::Utils

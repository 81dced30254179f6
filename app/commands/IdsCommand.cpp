// ids: makes unique ids from several threads at once and checks them, the
// way the id generator is used; optionally with the clock stepping back.
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandRegistry.h"
#include "services/Snowflake.h"

namespace {

using Velmora::Utils::Snowflake;

// Stress-tests Snowflake: several threads draw ids from one shared generator, and the results are
// checked for duplicates and for rising order within each thread. Run parses the options, may
// install a clock that steps back midway, joins the workers and only then reads their lists. It
// prints the sorted ids unless --summary is given, then one JSON summary, and its exit status says
// whether the check held.
constexpr const char* kUsage =
    "ids [--threads N] [--count K] [--machine M] [--datacenter D] [--step-back MS] [--summary]";

int Fail(const std::string& message) {
    std::fprintf(stderr, "ids: %s\nusage: bubble-lanterns %s\n", message.c_str(), kUsage);
    return 2;
}

// The text must be a number to its last character, so "5x" fails. out may already be overwritten
// when this returns false, so callers must stop then, as Run does.
bool ParseRange(const std::string& text, long long low, long long high, long long& out) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc{} && end == text.data() + text.size() && out >= low && out <= high;
}

// Milliseconds since the system clock's epoch, the base from which the stepped clock subtracts.
std::int64_t SystemMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int Run(CommandContext& ctx) {
    long long threads = 1, count = 10, machine = 0, datacenter = 0, stepBack = 0;
    bool summaryOnly = false;
    const auto& a = ctx.args;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const std::string& k = a[i];
        if (k == "--summary") {
            summaryOnly = true;
            continue;
        }
        if (i + 1 >= a.size()) return Fail(k + " needs a value");
        const std::string& v = a[++i];
        bool ok = false;
        if (k == "--threads") ok = ParseRange(v, 1, 256, threads);
        else if (k == "--count") ok = ParseRange(v, 1, 10'000'000, count);
        else if (k == "--machine") ok = ParseRange(v, 0, Snowflake::maxMachineId, machine);
        else if (k == "--datacenter") ok = ParseRange(v, 0, Snowflake::maxDatacenterId, datacenter);
        else if (k == "--step-back") ok = ParseRange(v, 0, 86'400'000, stepBack);
        else return Fail("unknown option " + k);
        if (!ok) return Fail(k + " is out of range: " + v);
    }

    Snowflake::Reset();
    Snowflake ids(machine, datacenter);
    // Halfway through, the clock goes back by --step-back milliseconds.
    std::atomic<long long> made = 0;
    // The clock depends on ids made, not on time: with --count 10 it steps back once 5 are
    // counted. The lambda holds made by reference, so it must be taken out again before Run
    // returns.
    if (stepBack > 0)
        Snowflake::SetClock(
            [&made, count, stepBack] { return SystemMillis() - (made.load() >= count / 2 ? stepBack : 0); });

    // Sized before the threads start and never resized, because each worker keeps a reference to
    // its own element. Separate lists also need no lock.
    std::vector<std::vector<std::int64_t>> perThread(static_cast<std::size_t>(threads));
    std::vector<std::thread> workers;
    for (long long t = 0; t < threads; ++t) {
        // The remainder goes one each to the first threads: 10 ids over 4 threads make 3, 3, 2 and
        // 2. With more threads than ids some shares are 0.
        const long long share = count / threads + (t < count % threads ? 1 : 0);
        workers.emplace_back([&ids, &made, &out = perThread[static_cast<std::size_t>(t)], share] {
            out.reserve(static_cast<std::size_t>(share));
            for (long long i = 0; i < share; ++i) {
                out.push_back(ids.NextId());
                ++made;
            }
        });
    }
    for (auto& w : workers) w.join();
    Snowflake::SetClock(nullptr);

    bool increasing = true;
    std::vector<std::int64_t> all;
    all.reserve(static_cast<std::size_t>(count));
    for (const auto& mine : perThread) {
        // Looks for a neighbour pair where the first is greater or equal; finding none means
        // strictly rising. Empty and one-id lists pass.
        increasing = increasing && std::adjacent_find(mine.begin(), mine.end(), std::greater_equal<>()) == mine.end();
        all.insert(all.end(), mine.begin(), mine.end());
    }
    // std::unique only drops equal neighbours, so the ids are sorted first. 5, 7, 7, 9 leaves 3
    // unique against a count of 4, and the check fails.
    std::sort(all.begin(), all.end());
    const auto unique = static_cast<long long>(std::unique(all.begin(), all.end()) - all.begin());
    all.resize(static_cast<std::size_t>(unique));
    if (!summaryOnly)
        for (std::int64_t id : all) std::printf("%lld\n", static_cast<long long>(id));
    const bool ok = unique == count && increasing;
    const nlohmann::ordered_json summary = {{"count", count},         {"unique", unique},
                                            {"threads", threads},     {"stepBackMs", stepBack},
                                            {"clockBehind", Snowflake::clockBehindCount()},
                                            {"increasingPerThread", increasing}, {"ok", ok}};
    std::printf("%s\n", summary.dump().c_str());
    return ok ? 0 : 1;
}

const CommandRegistration kIds("ids", kUsage, Run);

}  // namespace

// How fast a whole level plays headlessly: the level-checking bot and the
// simulator tests play many of them. One iteration is one full run of the
// simulator (saves read, level loaded, scene built, every frame stepped) on
// an eight-row level with a fixed round of thirty shots.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "app/sim/SimScript.h"
#include "app/sim/Simulator.h"

namespace {

std::string ReadText(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_SimulateLevel(benchmark::State& state) {
    std::string dir = (std::filesystem::temp_directory_path() / "bl-bench-sim-XXXXXX").string();
    if (mkdtemp(dir.data()) == nullptr) throw std::runtime_error("mkdtemp failed");

    const std::filesystem::path fixtures(BL_FIXTURES_DIR);
    SimOptions options;
    options.levelFile = fixtures / "levels" / "sim_bench.json";
    options.script = SimScript::Parse(ReadText(fixtures / "scripts" / "bench.txt"));
    options.dataDir = dir;

    std::uint64_t frames = 0;
    SimResult last;
    for (auto _ : state) {
        last = Simulator(options).Run({});
        frames += last.frames;
        benchmark::DoNotOptimize(last.score);
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["frames_per_run"] = static_cast<double>(last.frames);
    state.SetLabel(last.outcome);

    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_SimulateLevel)->Unit(benchmark::kMillisecond);

}  // namespace

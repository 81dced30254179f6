// The home scene preloads all level records before the map shows; this is
// how long that takes over a full set of generated level files, and over
// the game's own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "board/GlobalData.h"
#include "board/MapData.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace {

namespace fs = std::filesystem;

// Draws a position, not a value, so an id listed twice comes up twice as often. The list must not
// be empty, since the result is dereferenced unchecked.
int Pick(std::initializer_list<int> ids) {
    const int i = engine::Random::Range(0, static_cast<int>(ids.size()));
    return *(ids.begin() + i);
}

// Joins independent 0 or 1 draws with commas, such as "1,0,1" for three fields. No field depends
// on another, so a setting can end up with no colour switched on.
std::string Flags(int fields) {
    std::string s;
    for (int k = 0; k < fields; ++k) {
        if (k) s += ',';
        s += engine::Random::Range(0, 2) ? '1' : '0';
    }
    return s;
}

// A level as the editor writes them: a dozen rows of mostly colours with some
// specials, kids on the top row, six cannon settings and thirteen pools.
std::string MakeLevel(int level) {
    std::ostringstream o;
    const int moves = 20 + engine::Random::Range(0, 30);
    // The star scores rise by 10 per level: level 7 asks for 1070, 3070 and 6070. Numbers are
    // written as quoted strings throughout.
    o << R"({"Level":{"@star1":")" << 1000 + level * 10 << R"(","@star2":")" << 3000 + level * 10 << R"(","@star3":")"
      << 6000 + level * 10 << R"(","@remainingBubble":")" << moves << R"(",)";
    o << R"("@giftBubbleDatabase":"0|3|1,5|1|0,9|1|1:1|2|1,2|2|1:9|1|1:2|2|0,3|1|1",)";
    o << R"("@cannonRange":"4,5,6,4,5,6","@cannonFreq":"2,3,2,3,2,3",)";
    for (const char* c : {"Pink", "Purple", "Green", "Yellow", "Blue", "Red"})
        o << "\"@cannon" << c << "Chance\":\"" << Flags(6) << "\",";
    for (const char* c : {"Red", "Blue", "Green", "Yellow", "Purple", "Pink"})
        o << "\"@random" << c << "Chance\":\"" << Flags(13) << "\",";
    o << R"("@bombFill":"0.25","@horzFill":"0","@snakeFill":"0.5","@fireFill":"0.75",)";
    o << R"("@forcedFirstBubble":")" << engine::Random::Range(0, 4) << R"(","@forcedSecondBubble":"70",)";
    o << R"("Bubble":[)";
    bool first = true;
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12 - (y % 2); ++x) {
            // About a tenth of the cells stay empty. Any cell may be skipped, the very first
            // included, so the separating comma depends on first and not on x or y.
            if (engine::Random::Range(0, 10) == 0) continue;
            // The four colours 0 to 3 are listed twice, so each has two chances in ten, while 69
            // and 70 have one each.
            int id = Pick({0, 1, 2, 3, 0, 1, 2, 3, 69, 70});
            int sub = 0;
            int data = -1;
            switch (engine::Random::Range(0, 12)) {
                case 0: id = Pick({10, 11, 12, 22, 26, 63, 65}); break;
                case 1:
                    // The colour drawn above is saved as the data value before id is replaced; all
                    // other bubbles keep -1.
                    data = id;
                    id = Pick({16, 19, 35, 44});
                    break;
                case 2: id = Pick({27, 28, 50, 52}); break;
                default: break;
            }
            // Row 11 has eleven columns, so this picks x = 1, 5 and 9, as far as those cells were
            // not left empty. The bubble's id stays as drawn.
            if (y == 11 && x % 4 == 1) sub = 51;
            o << (first ? "" : ",") << R"({"@typeID":")" << id << R"(","@normalBubbleSubType":")" << sub
              << R"(","@grid_x":")" << x << R"(","@grid_y":")" << y << R"(","@dataValue":")" << data << "\"}";
            first = false;
        }
    }
    o << "]}}";
    return o.str();
}

// Owns a temporary directory with one file per level. The files exist only as long as the object,
// so it must outlive every load that reads them.
class GeneratedLevels {
public:
    GeneratedLevels() {
        // The process id in the name keeps benchmark runs at the same time out of each other's
        // files.
        root_ = fs::temp_directory_path() / ("bl-bench-levels-" + std::to_string(::getpid()));
        engine::Random::Seed(20240601);
        for (int level = 1; level <= GlobalData::LEVEL_COUNT; ++level) {
            const fs::path file = root_ / (MapData::ResourceName(level) + ".json");
            fs::create_directories(file.parent_path());
            // The unnamed stream closes at the end of this statement, so each file is complete
            // before anything loads it.
            std::ofstream(file, std::ios::binary) << MakeLevel(level);
        }
    }
    ~GeneratedLevels() {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of the destructor.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    const fs::path& root() const { return root_; }

private:
    fs::path root_;
};

// The preload, timed from a fresh run's state each time.
void PreloadEachIteration(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        GlobalData::ResetForTests();
        state.ResumeTiming();
        // No reset follows the last pass, so the callers can still read DataLoaded and the loaded
        // records after the loop.
        GlobalData::LoadLevelData();
        benchmark::DoNotOptimize(GlobalData::PreloadedMapData);
    }
}

void BM_LoadLevelData(benchmark::State& state) {
    const GeneratedLevels levels;
    engine::Resources::SetContentRoot(levels.root());
    std::size_t bubbles = 0;
    PreloadEachIteration(state);
    if (!GlobalData::DataLoaded) {
        state.SkipWithError("the generated levels did not load");
        return;
    }
    // Counting waits until the timed loop is over and covers the records of the last pass only.
    for (const auto& [level, md] : GlobalData::PreloadedMapData) bubbles += md.bubbleData.size();
    state.counters["levels"] = static_cast<double>(GlobalData::PreloadedMapData.size());
    state.counters["bubbles"] = static_cast<double>(bubbles);
    GlobalData::ResetForTests();
}
BENCHMARK(BM_LoadLevelData)->Unit(benchmark::kMillisecond);

// The game's own 300 level files, as the generator writes them (indented).
void BM_LoadContentLevels(benchmark::State& state) {
    engine::Resources::SetContentRoot(BL_CONTENT_DIR);
    PreloadEachIteration(state);
    if (!GlobalData::DataLoaded) state.SkipWithError("the content's levels did not load");
    state.counters["levels"] = static_cast<double>(GlobalData::PreloadedMapData.size());
    // Clears the loaded records so that they do not carry over into whatever runs next in this
    // process.
    GlobalData::ResetForTests();
}
BENCHMARK(BM_LoadContentLevels)->Unit(benchmark::kMillisecond);

}  // namespace

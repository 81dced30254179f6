// One level of every world, played with a fixed seed and script, must end
// in the same board, score and event stream on every machine and in every
// build (the optimised and the sanitizer build check the same table).
//
// The levels are frozen copies (tests/fixtures/determinism/level_NNN.json),
// so new content does not move the table; a deliberate change to the rules
// does. To refresh the table after one, run
//
//     BL_UPDATE_DETERMINISM=1 build/release/tests/app_tests --gtest_filter='Determinism*'
//
// and commit tests/fixtures/determinism/table.txt with the change.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "app/sim/SimScript.h"
#include "app/sim/Simulator.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "tests/app/CliRun.h"

namespace fs = std::filesystem;

namespace {

const fs::path kDir = fs::path(BL_FIXTURES_DIR) / "determinism";

// FNV-1a, 64 bits: small, and the same everywhere.
struct Hash {
    std::uint64_t h = 1469598103934665603ull;
    void Add(std::string_view bytes) {
        for (unsigned char c : bytes) {
            h ^= c;
            h *= 1099511628211ull;
        }
        h ^= 0xff;  // a separator, so "ab"+"c" differs from "a"+"bc"
        h *= 1099511628211ull;
    }
    std::string Hex() const {
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
        return buf;
    }
};

struct Row {
    std::string hash, outcome;
    int score = 0;
};

std::map<int, Row> ReadTable() {
    std::map<int, Row> table;
    std::ifstream in(kDir / "table.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        int level = 0;
        Row r;
        words >> level >> r.hash >> r.outcome >> r.score;
        table[level] = r;
    }
    return table;
}

TEST(DeterminismTest, OneLevelOfEachWorldEndsAsTheTableSays) {
    std::ifstream scriptIn(kDir / "script.txt", std::ios::binary);
    const SimScript script = SimScript::Parse(scriptIn);
    cli::CliFolder folder;
    const bool update = std::getenv("BL_UPDATE_DETERMINISM") != nullptr;
    const std::map<int, Row> table = ReadTable();
    std::map<int, Row> now;

    for (const auto& entry : fs::directory_iterator(kDir)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("level_") || entry.path().extension() != ".json") continue;
        const int level = std::stoi(name.substr(6, 3));
        SCOPED_TRACE(name);
        SimOptions o;
        o.level = level;
        o.levelFile = entry.path();
        o.seed = static_cast<std::uint64_t>(level);
        o.script = script;
        o.maxSeconds = 900;
        o.contentDir = BL_CONTENT_DIR;  // the hint list, wherever the test runs from
        o.dataDir = folder.data() / std::to_string(level);  // a fresh start each time
        Hash hash;
        const SimResult r = Simulator(o).Run([&hash](const nlohmann::ordered_json& e) { hash.Add(e.dump()); });
        hash.Add(r.finalBoard);
        hash.Add(std::to_string(r.score));
        now[level] = {hash.Hex(), r.outcome, r.score};
    }
    engine::DataFolder::Close();
    engine::Log::Clear();
    ASSERT_EQ(now.size(), 30u) << "one level for each of the 30 worlds";

    if (update) {
        std::ofstream out(kDir / "table.txt");
        out << "# level  hash of events, final board and score  outcome  score (see DeterminismTest.cpp)\n";
        for (const auto& [level, r] : now) out << level << ' ' << r.hash << ' ' << r.outcome << ' ' << r.score << '\n';
        GTEST_SKIP() << "table written";
    }
    for (const auto& [level, r] : now) {
        SCOPED_TRACE("level " + std::to_string(level));
        const auto it = table.find(level);
        ASSERT_NE(it, table.end()) << "not in the table";
        EXPECT_EQ(r.outcome, it->second.outcome);
        EXPECT_EQ(r.score, it->second.score);
        EXPECT_EQ(r.hash, it->second.hash);
    }
    EXPECT_EQ(table.size(), now.size());
}

}  // namespace

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path Fixture(const std::string& name) { return fs::path(BL_FIXTURES_DIR) / "levels" / name; }

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

struct CliResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

class BoardCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = fs::temp_directory_path() / ("bl-board-cmd-" + std::to_string(rd()) + std::to_string(rd()));
        fs::create_directories(dir_ / "content" / "levels" / "json");
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    CliResult Run(const std::string& args) {
        const fs::path out = dir_ / "stdout", err = dir_ / "stderr";
        const std::string cmd = Quote(BL_CLI_PATH) + " --data-dir " + Quote((dir_ / "data").string()) + " --content " +
                                Quote((dir_ / "content").string()) + " board " + args + " >" + Quote(out.string()) +
                                " 2>" + Quote(err.string()) + " </dev/null";
        const int status = std::system(cmd.c_str());
        CliResult r;
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = ReadText(out);
        r.err = ReadText(err);
        return r;
    }

    fs::path dir_;
};

const nlohmann::json* BubbleAt(const nlohmann::json& board, int x, int y) {
    for (const auto& b : board["bubbles"])
        if (b["x"] == x && b["y"] == y) return &b;
    return nullptr;
}

TEST_F(BoardCommandTest, PrintsTheBoardWithLevelStartGeometry) {
    const CliResult r = Run(Quote(Fixture("board_specials.json").string()));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["mapSizeY"], 2);
    EXPECT_EQ(j["lengthY"], 7);
    // 480x800 at orthographic size 4.3: half width 2.58, cells 0.43 apart,
    // left wall -2.53, board origin -2.53 - 0.05 + 0.215, clamped to the top limit 3.
    EXPECT_NEAR(j["boardPosition"][0].get<double>(), -2.365, 1e-5);
    EXPECT_NEAR(j["boardPosition"][1].get<double>(), 3.0, 1e-6);
    ASSERT_EQ(j["bubbles"].size(), 16u);
    const auto& first = j["bubbles"][0];
    EXPECT_EQ(first["ID"], 72);
    for (const char* key : {"x", "y", "ID", "subID", "dataValue", "effectID", "Lock", "FrostedState", "local", "links"})
        EXPECT_TRUE(first.contains(key)) << key;

    // (4, 1): the fire bubble, on a left-aligned row one row below the top.
    const auto* fire = BubbleAt(j, 4, 1);
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ((*fire)["ID"], 5);
    EXPECT_EQ((*fire)["effectID"], 1);
    EXPECT_NEAR((*fire)["local"][0].get<double>(), 4 * 0.43 + 0.215, 1e-5);
    EXPECT_NEAR((*fire)["local"][1].get<double>(), -0.37, 1e-5);
    EXPECT_NEAR((*fire)["local"][2].get<double>(), -0.5, 1e-6);
    // Row 1 is shifted: lower neighbours at x and x + 1, upper ones too.
    EXPECT_EQ((*fire)["links"], nlohmann::json::parse("[[3,1],[4,2],[5,2]]"));
    EXPECT_EQ((*BubbleAt(j, 3, 1))["FrostedState"], 1);
    EXPECT_EQ((*BubbleAt(j, 8, 2))["dataValue"], 26);
    // The unknown kind at (9, 2) is reported on stderr, not in the JSON.
    EXPECT_NE(r.err.find("WARNING !!!!!!!!!!!!!!!!!!! ID NOT EXIST  -> 14"), std::string::npos) << r.err;
}

TEST_F(BoardCommandTest, SeedReplaysTheRandomColours) {
    const std::string level = Quote(Fixture("board_random.json").string());
    const CliResult a = Run(level + " --seed 5");
    const CliResult b = Run(level + " --seed 5");
    ASSERT_EQ(a.exitCode, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_EQ(Run(level).out, Run(level + " --seed 1").out);
    // Kind 28 draws from {0, 3}; some seed up to 20 must give the other colour.
    const int first = nlohmann::json::parse(a.out)["bubbles"][1]["ID"];
    bool differs = false;
    for (int seed = 1; seed <= 20 && !differs; ++seed) {
        const auto j = nlohmann::json::parse(Run(level + " --seed " + std::to_string(seed)).out);
        const int id = j["bubbles"][1]["ID"];
        EXPECT_TRUE(id == 0 || id == 3) << id;
        differs = id != first;
    }
    EXPECT_TRUE(differs);
}

TEST_F(BoardCommandTest, LevelNumberReadsTheContentFolder) {
    fs::copy_file(Fixture("board_tiny.json"), dir_ / "content" / "levels" / "json" / "Level_2_1.json");
    const CliResult r = Run("11");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j["bubbles"].size(), 1u);
    EXPECT_EQ(j["lengthY"], 5);
    EXPECT_EQ(j["bubbles"][0]["links"], nlohmann::json::array());
}

TEST_F(BoardCommandTest, BrokenLevelNamesTheKeyOnOneLine) {
    const CliResult r = Run(Quote(Fixture("missing_key.json").string()));
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("@star2"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;

    EXPECT_EQ(Run("12").exitCode, 2);  // no such file in the content folder
}

TEST_F(BoardCommandTest, BadArgumentsAreAUsageError) {
    for (const char* args : {"", "1 2", "1 --seed", "1 --seed x", "1 --seed -3"}) {
        const CliResult r = Run(args);
        EXPECT_EQ(r.exitCode, 2) << args;
        EXPECT_NE(r.err.find("usage: bubble-lanterns board"), std::string::npos) << args;
    }
}

}  // namespace

#pragma once
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "board/MapData.h"

// Level fixtures, levels laid out in code and throw-away content folders.
namespace levelfiles {

inline std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(BL_FIXTURES_DIR) / "levels" / name;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline nlohmann::json ReadFixture(const std::string& name) { return nlohmann::json::parse(ReadText(Fixture(name))); }

// A level record laid out in code: entries [x, y, ID, subID, dataValue], the
// first row left-aligned (odd rows shifted), no cannons, no colour pools. The
// map reaches the lowest entry's row unless mapSizeY says otherwise.
inline MapData LaidOut(std::vector<std::array<int, 5>> entries, int mapSizeY = -1) {
    MapData md;
    md.isStartWithLeft = true;
    md.canon.assign(6, std::vector<int>{0, 0});
    for (const auto& e : entries) md.mapSizeY = std::max(md.mapSizeY, e[1]);
    if (mapSizeY >= 0) md.mapSizeY = mapSizeY;
    md.bubbleData = std::move(entries);
    return md;
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A content folder of its own, removed with the test.
class TempContent {
public:
    TempContent() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("bl-level-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(root_ / "levels" / "json");
    }
    ~TempContent() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& root() const { return root_; }
    // The file of a resource name such as "levels/json/Level_2_1".
    std::filesystem::path FileOf(const std::string& resourceName) const { return root_ / (resourceName + ".json"); }
    void Write(const std::string& resourceName, const nlohmann::json& doc) const { WriteText(FileOf(resourceName), doc.dump()); }

private:
    std::filesystem::path root_;
};

}  // namespace levelfiles

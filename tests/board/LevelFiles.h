#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

// Level fixtures and throw-away content folders for the loader tests.
namespace levelfiles {

inline std::filesystem::path Fixture(const std::string& name) {
    return std::filesystem::path(BL_FIXTURES_DIR) / "levels" / name;
}

inline std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline nlohmann::json ReadFixture(const std::string& name) { return nlohmann::json::parse(ReadText(Fixture(name))); }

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

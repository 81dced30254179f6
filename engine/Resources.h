#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Text resources by name from the content folder:
// "levels/json/Level_1_1" is content/levels/json/Level_1_1.json.
class Resources {
public:
    static void SetContentRoot(std::filesystem::path root);
    static const std::filesystem::path& ContentRoot();
    // The text of the resource, or nothing when no such file exists.
    static std::optional<std::string> LoadText(std::string_view name);
    // The path a resource name maps to (the first existing of .json, .txt, bare).
    static std::filesystem::path PathOf(std::string_view name);
};

}  // namespace engine

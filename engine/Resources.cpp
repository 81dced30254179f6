#include "engine/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::filesystem::path& Root() {
    static std::filesystem::path root = "content";
    return root;
}
}  // namespace

void Resources::SetContentRoot(std::filesystem::path root) { Root() = std::move(root); }
const std::filesystem::path& Resources::ContentRoot() { return Root(); }

std::filesystem::path Resources::PathOf(std::string_view name) {
    const std::filesystem::path base = Root() / std::filesystem::path(std::string(name));
    for (const char* ext : {".json", ".txt", ""}) {
        std::filesystem::path p = base;
        p += ext;
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    std::filesystem::path p = base;
    p += ".json";
    return p;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
    std::ifstream in(PathOf(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace engine

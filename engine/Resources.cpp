#include "engine/Resources.h"

#include <fstream>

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
    // In one read of the size the file has (a stream copy would grow a buffer step by step).
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    in.seekg(0, std::ios::beg);
    std::string text;
    if (size > 0) {
        text.resize(static_cast<std::size_t>(size));
        in.read(text.data(), size);
        text.resize(static_cast<std::size_t>(in.gcount()));
    }
    // A file that grew while it was read: the rest too.
    char more[4096];
    while (in.read(more, sizeof more) || in.gcount() > 0) text.append(more, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return std::nullopt;
    return text;
}

}  // namespace engine

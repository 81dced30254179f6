#include "meta/TutorialSuis.h"

#include <charconv>
#include <map>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

using Table = std::multimap<std::pair<int, int>, std::string>;

int IntOf(const nlohmann::json& v) {
    if (!v.is_string()) return 0;
    const std::string& s = v.get_ref<const std::string&>();
    int out = 0;
    std::from_chars(s.data(), s.data() + s.size(), out);
    return out;
}

Table Read() {
    Table table;
    const std::optional<std::string> text = engine::Resources::LoadText("TutorialList");
    if (!text) return table;
    const nlohmann::json root = nlohmann::json::parse(*text, nullptr, false);
    if (root.is_discarded()) {
        engine::Log::Write("TutorialList: not JSON; no tutorial names a booster");
        return table;
    }
    const auto list = root.find("TutorialList");
    if (list == root.end() || !list->is_object()) return table;
    const auto items = list->find("Tutorial");
    if (items == list->end() || !items->is_array()) return table;
    for (const nlohmann::json& t : *items) {
        if (!t.is_object()) continue;
        const auto sui = t.find("@sui");
        if (sui == t.end() || !sui->is_string() || sui->get_ref<const std::string&>().empty()) continue;
        table.emplace(std::pair{IntOf(t.value("@world", nlohmann::json())), IntOf(t.value("@level", nlohmann::json()))},
                      sui->get<std::string>());
    }
    return table;
}

}  // namespace

std::vector<std::string> TutorialSuis::Of(int world, int levelInWorld) {
    static std::map<std::string, Table> byFolder;
    const std::string folder = engine::Resources::ContentRoot().string();
    auto it = byFolder.find(folder);
    if (it == byFolder.end()) it = byFolder.emplace(folder, Read()).first;
    std::vector<std::string> out;
    const auto [from, to] = it->second.equal_range({world, levelInWorld});
    for (auto i = from; i != to; ++i) out.push_back(i->second);
    return out;
}

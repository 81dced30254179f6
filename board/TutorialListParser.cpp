/*
 * Turns the tutorial JSON text into TutorialItem values, one array element at a time. Small
 * readers fetch a member as text and convert it strictly, throwing BadMember when it is missing or
 * malformed. The throw is caught around a single arrow or a single entry, which limits the loss to
 * that piece, and its message joins a problem list shared by the whole process. Parse empties that
 * list first and logs it last, so LastProblems speaks only of the latest call.
 */
#include "board/TutorialListParser.h"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "engine/Log.h"

namespace {

using nlohmann::json;

std::vector<std::string>& Problems() {
    static std::vector<std::string> problems;
    return problems;
}

// A member that is missing or not in the expected form.
struct BadMember : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The returned reference points into the JSON value and must not outlive it. A bare number such as
// 3 without quotes is refused, since the readers below convert from text.
const std::string& Text(const json& o, const char* key) {
    const auto it = o.find(key);
    if (it == o.end()) throw BadMember(std::string("no ") + key);
    if (!it->is_string()) throw BadMember(std::string(key) + " is not text");
    return it->get_ref<const std::string&>();
}

// The whole text must be consumed: "12" gives 12, while "12a", " 12", "+12", an empty text or a
// value too large for int throws.
int Int(const json& o, const char* key) {
    const std::string& s = Text(o, key);
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
        throw BadMember(std::string(key) + " \"" + s + "\" is not a whole number");
    return v;
}

// Decimal point whatever the machine's locale says.
float Float(const json& o, const char* key) {
    const std::string& s = Text(o, key);
    float v = 0;
    const char* first = s.data();
    // from_chars takes a minus but no plus, so "+1.5" is read from its second character.
    if (!s.empty() && s[0] == '+') ++first;
    const auto [end, ec] = std::from_chars(first, s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || first == s.data() + s.size())
        throw BadMember(std::string(key) + " \"" + s + "\" is not a number");
    return v;
}

bool Bool(const json& o, const char* key) {
    const std::string& s = Text(o, key);
    if (s == "True" || s == "true") return true;
    if (s == "False" || s == "false") return false;
    throw BadMember(std::string(key) + " \"" + s + "\" is neither True nor False");
}

TutorialArrowItem ParseTutorialArrow(const json& a) {
    if (!a.is_object()) throw BadMember("an arrow is not an object");
    TutorialArrowItem arrow;
    arrow.direction = Int(a, "@direction");
    arrow.hudAnchor = Text(a, "@HUDAnchor");
    arrow.hudSUIButtonOverride = Text(a, "@HUDSUIButtonOverride");
    arrow.xloc = Float(a, "@xloc");
    arrow.yloc = Float(a, "@yloc");
    return arrow;
}

// A missing member means no arrows and is not a problem. A bad arrow is caught here, so the entry
// keeps its other arrows.
std::vector<TutorialArrowItem> Arrows(const json& t, const std::string& where) {
    std::vector<TutorialArrowItem> arrows;
    const auto it = t.find("TutorialArrow");
    if (it == t.end()) return arrows;
    // One arrow is written as the object itself, several as an array.
    const json one = json::array({*it});
    const json& list = it->is_array() ? *it : one;
    for (const json& a : list) {
        try {
            arrows.push_back(ParseTutorialArrow(a));
        } catch (const BadMember& e) {
            Problems().push_back(where + ": arrow left out: " + e.what());
        }
    }
    return arrows;
}

TutorialItem ParseItem(const json& t, const std::string& where) {
    if (!t.is_object()) throw BadMember("not an object");
    // Text first: it names the entry in what the log says of its arrows.
    std::string text = Text(t, "@text");
    // C++ leaves the order of these argument calls open, so with two bad members either may be the
    // one reported.
    return TutorialItem(Int(t, "@world"), Int(t, "@level"), Int(t, "@tutorialAppear"), Int(t, "@dismissMethod"),
                        Bool(t, "@showsOnce"), Bool(t, "@disableGameInput"), Bool(t, "@fillSnake"),
                        Float(t, "@xloc"), Float(t, "@yloc"), Bool(t, "@fillHorz"), Bool(t, "@fillBomb"),
                        Bool(t, "@fillFirework"), text, Text(t, "@useArtPrefab"), Arrows(t, where + " " + text),
                        Text(t, "@sui"));
}

}  // namespace

std::vector<TutorialItem> TutorialListParser::Parse(std::string_view text) {
    Problems().clear();
    std::vector<TutorialItem> items;
    // With exceptions off, malformed text comes back as a discarded value and ends at the null
    // list check below.
    const json root = json::parse(text, nullptr, false);
    const json* list = nullptr;
    if (!root.is_discarded() && root.is_object()) {
        const auto outer = root.find("TutorialList");
        if (outer != root.end() && outer->is_object()) {
            const auto inner = outer->find("Tutorial");
            if (inner != outer->end() && inner->is_array()) list = &*inner;
        }
    }
    if (!list) {
        Problems().push_back("TutorialList: not a list of tutorials; no tutorial shows");
        engine::Log::Write(Problems().back());
        return items;
    }
    for (std::size_t i = 0; i < list->size(); ++i) {
        const std::string where = "TutorialList entry " + std::to_string(i);
        try {
            items.push_back(ParseItem((*list)[i], where));
        } catch (const BadMember& e) {
            Problems().push_back(where + " left out: " + e.what());
        }
    }
    for (const std::string& p : Problems()) engine::Log::Write(p);
    return items;
}

// The reference is to the live list: the next Parse changes what it shows, so copy it to keep it.
const std::vector<std::string>& TutorialListParser::LastProblems() { return Problems(); }

// Gift bubbles: a gift opens into a bubble drawn from its table in the level
// file when a neighbour bursts.
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "board/GameEvents.h"
#include "board/GlobalData.h"
#include "board/MapData.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Transform.h"

namespace {

constexpr int kFirstGift = 65;
constexpr int kLastGift = 68;
// Second field of an entry that gives a kind of its own instead of an accessory.
constexpr int kKindOnly = -1;

struct GiftEntry {
    int first = 0;
    int second = 0;
};

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

// A whole field as an integer, blanks around it allowed, as the level
// editor writes them.
std::optional<int> ParseInt(std::string_view field) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!field.empty() && blank(field.front())) field.remove_prefix(1);
    while (!field.empty() && blank(field.back())) field.remove_suffix(1);
    if (field.size() > 1 && field.front() == '+') field.remove_prefix(1);
    int value = 0;
    const char* end = field.data() + field.size();
    const auto [stop, error] = std::from_chars(field.data(), end, value);
    if (field.empty() || error != std::errc{} || stop != end) return std::nullopt;
    return value;
}

// The enabled entries of a table. A table that cannot be read leaves the
// reason in `why` and answers nothing.
std::vector<GiftEntry> EnabledEntries(std::string_view table, std::string& why) {
    std::vector<GiftEntry> kept;
    if (table.empty()) {
        why = "is empty";
        return kept;
    }
    for (std::string_view entry : Split(table, ',')) {
        const std::vector<std::string_view> fields = Split(entry, '|');
        if (fields.size() < 3) {
            why = "has the entry \"" + std::string(entry) + "\", which is not first|second|flag";
            return {};
        }
        if (fields[2] == "0") continue;
        const std::optional<int> first = ParseInt(fields[0]);
        const std::optional<int> second = ParseInt(fields[1]);
        if (!first || !second) {
            why = "has the entry \"" + std::string(entry) + "\", whose numbers do not read";
            return {};
        }
        kept.push_back({*first, *second});
    }
    if (kept.empty()) why = "has no enabled entry";
    return kept;
}

}  // namespace

void BubbleBoard::ResetGiftBubble(Bubble* root) {
    if (!root || root->ID < kFirstGift || root->ID > kLastGift) return;
    // A gift that fell in the same pass as the burst next to it stays shut
    // while it falls.
    if (root->markedToKill || BubbleAt(root->_positionX, root->_positionY) != root) return;
    const std::vector<std::string_view> tables = Split(mapData ? std::string_view(mapData->gift) : std::string_view(), ':');
    const auto index = static_cast<std::size_t>(root->ID - kFirstGift);
    if (!mapData || index >= tables.size()) OpenGiftAsColour(root, "has no gift table");
    else GetRandomGiftBubble(root, tables[index]);
    if (auto& opened = GameEvents::Current().onGift) opened(root->_positionX, root->_positionY, root->ID, root->subID);
}

void BubbleBoard::GetRandomGiftBubble(Bubble* root, std::string_view giftDB) {
    if (!root) return;
    std::string why;
    const std::vector<GiftEntry> kept = EnabledEntries(giftDB, why);
    if (kept.empty()) {
        OpenGiftAsColour(root, "has a gift table that " + why);
        return;
    }
    const GiftEntry& pick = kept[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(kept.size())))];
    if (pick.second != kKindOnly) {
        // A kind with an accessory; the gift's powers stay as they were.
        root->SetBubbleColor(pick.second, 0, false, pick.first, -1);
        return;
    }
    // An elemental kind is drawn at full size and gets its power bit.
    if (pick.first >= BubbleCatalogue::ID_FIRE && pick.first <= BubbleCatalogue::ID_SUN)
        root->transform().setLocalScale(engine::Vector3::one());
    root->SetBubbleColor(pick.first, 0, false, 0, -1);
    root->UpdateEffectID(pick.first);
}

void BubbleBoard::OpenGiftAsColour(Bubble* root, std::string_view why) {
    // The draw is the shooter's, but this is no shot: its run of colours
    // must not count it.
    const int keptOldId = oldId;
    const int keptCount = count;
    const int colour = GetRandomColor();
    oldId = keptOldId;
    count = keptCount;
    engine::Log::Write("Level " + std::to_string(GlobalData::GetCurrentLevel()) + ": gift bubble " +
                       std::to_string(root->ID) + " at (" + std::to_string(root->_positionX) + ", " +
                       std::to_string(root->_positionY) + ") " + std::string(why) + "; it opens as colour " +
                       std::to_string(colour));
    root->SetBubbleColor(colour, 0, false, 0, -1);
}

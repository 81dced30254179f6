#include "board/MapData.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "board/BubbleCatalogue.h"
#include "board/LevelDataError.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace {

// Errors raised while parsing carry no source yet; LoadFromText adds it.
[[noreturn]] void Fail(std::string key, std::string detail) {
    throw LevelDataError("", std::move(key), std::move(detail));
}

// Split at every comma, keeping empty fields: "" is one empty field.
std::vector<std::string_view> Split(std::string_view s) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = s.find(',', start);
        if (comma == std::string_view::npos) {
            fields.push_back(s.substr(start));
            return fields;
        }
        fields.push_back(s.substr(start, comma - start));
        start = comma + 1;
    }
}

// The whole text must be the number: no spaces, no sign other than '-'.
bool ParseInt(std::string_view s, int& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc{} && end == s.data() + s.size();
}

// Point as decimal separator whatever the locale; from_chars never looks at it.
bool ParseFloat(std::string_view s, float& out) {
    if (s.empty()) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    return ec == std::errc{} && end == s.data() + s.size() && std::isfinite(out);
}

std::string Quoted(std::string_view s) {
    std::string q = "\"";
    q.append(s);
    q += '"';
    return q;
}

template <typename T>
std::string OutOfRange(std::string_view value, T low, T high) {
    const auto text = [](T v) {
        if constexpr (std::is_same_v<T, float>) {
            char buf[32];
            const auto r = std::to_chars(buf, buf + sizeof buf, v);
            return std::string(buf, r.ptr);
        } else {
            return std::to_string(v);
        }
    };
    return Quoted(value) + " is out of range " + text(low) + ".." + text(high);
}

// One JSON object of a level file as the loader reads it: its keys with
// their values, strings as text and anything else only as "not a string".
// A key given twice keeps its last value, as a JSON object does.
struct Attributes {
    struct Entry {
        std::string key;
        bool isString = false;
        std::string text;
    };
    std::vector<Entry> entries;
    const Entry* Find(std::string_view key) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->key == key) return &*it;
        return nullptr;
    }
};

// What a level file holds for the loader, read in one pass over its text
// without building the whole document: the root's kind, the "Level" object's
// attributes and the elements of its "Bubble" array.
struct LevelText {
    enum class Kind : std::uint8_t { Missing, Object, Array, Other };
    Kind root = Kind::Missing;
    Kind level = Kind::Missing;
    Kind bubble = Kind::Missing;
    Attributes attributes;
    std::vector<Kind> bubbleKinds;  // each element's kind
    std::vector<Attributes> bubbles;  // the attributes of the elements that are objects, by element
};

// Fills a LevelText from RapidJSON's events, which read the text far faster
// than a document parser builds a tree. Depth 0 is outside the root; the
// level's attributes sit at depth 2, its bubbles' at depth 4.
class LevelReader {
public:
    explicit LevelReader(LevelText& out) : out_(out) {}

    bool Null() { return Scalar(); }
    bool Bool(bool) { return Scalar(); }
    bool Int(int) { return Scalar(); }
    bool Uint(unsigned) { return Scalar(); }
    bool Int64(std::int64_t) { return Scalar(); }
    bool Uint64(std::uint64_t) { return Scalar(); }
    bool Double(double) { return Scalar(); }
    bool RawNumber(const char*, rapidjson::SizeType, bool) { return Scalar(); }
    bool String(const char* s, rapidjson::SizeType length, bool) {
        // Only a key's value is an attribute: an array where an object
        // belongs has strings with no key before them.
        if (Attributes* a = afterKey_ ? Holder() : nullptr; a && !a->entries.empty())
            a->entries.back().isString = true, a->entries.back().text.assign(s, length);
        return Scalar();
    }
    bool StartObject() { return Open(LevelText::Kind::Object); }
    bool EndObject(rapidjson::SizeType) { return Close(); }
    bool StartArray() { return Open(LevelText::Kind::Array); }
    bool EndArray(rapidjson::SizeType) { return Close(); }
    bool Key(const char* s, rapidjson::SizeType length, bool) {
        const std::string_view k(s, length);
        if (depth_ == 1) {
            inLevel_ = k == "Level";
            if (inLevel_) {
                // A later "Level" replaces an earlier one.
                const LevelText::Kind root = out_.root;
                out_ = LevelText{};
                out_.root = root;
            }
        } else if (depth_ == 2 && inLevel_) {
            inBubble_ = k == "Bubble";
            if (inBubble_) out_.bubble = LevelText::Kind::Missing, out_.bubbleKinds.clear(), out_.bubbles.clear();
            else out_.attributes.entries.push_back({std::string(k), false, {}});
        } else if (depth_ == 4 && inLevel_ && inBubble_ && !out_.bubbles.empty()) {
            out_.bubbles.back().entries.push_back({std::string(k), false, {}});
        }
        afterKey_ = true;
        return true;
    }

private:
    // The attributes a value at this depth belongs to, if any.
    Attributes* Holder() {
        if (depth_ == 2 && inLevel_ && !inBubble_) return &out_.attributes;
        if (depth_ == 4 && inLevel_ && inBubble_ && !out_.bubbles.empty()) return &out_.bubbles.back();
        return nullptr;
    }
    bool Scalar() {
        Note(LevelText::Kind::Other);
        return true;
    }
    // The kind of a value that starts at the current depth.
    void Note(LevelText::Kind kind) {
        afterKey_ = false;
        if (depth_ == 0) out_.root = kind;
        else if (depth_ == 1 && inLevel_) out_.level = kind;
        else if (depth_ == 2 && inLevel_ && inBubble_) out_.bubble = kind;
        else if (depth_ == 3 && inLevel_ && inBubble_) {
            out_.bubbleKinds.push_back(kind);
            out_.bubbles.emplace_back().entries.reserve(kBubbleAttributes);
        }
    }
    bool Open(LevelText::Kind kind) {
        Note(kind);
        ++depth_;
        return true;
    }
    bool Close() {
        --depth_;
        if (depth_ <= 2) inBubble_ = inBubble_ && depth_ == 2;
        if (depth_ <= 1) inLevel_ = inLevel_ && depth_ == 1;
        return true;
    }
    // A bubble has five attributes.
    static constexpr std::size_t kBubbleAttributes = 5;
    LevelText& out_;
    int depth_ = 0;
    bool inLevel_ = false;
    bool inBubble_ = false;
    bool afterKey_ = false;  // the next value is a key's
};

// Reads the string attributes of one object; keyPrefix names the object in
// errors ("" for the level, "Bubble[3]." for a bubble).
class AttributeReader {
public:
    AttributeReader(const Attributes& object, std::string keyPrefix) : object_(object), prefix_(std::move(keyPrefix)) {}

    const std::string& Str(const char* key) const {
        const Attributes::Entry* e = object_.Find(key);
        if (!e) Fail(prefix_ + key, "missing");
        if (!e->isString) Fail(prefix_ + key, "value is not a string");
        return e->text;
    }

    int Int(const char* key, int low, int high) const {
        const std::string& s = Str(key);
        int v = 0;
        if (!ParseInt(s, v)) Fail(prefix_ + key, Quoted(s) + " is not an integer");
        if (v < low || v > high) Fail(prefix_ + key, OutOfRange(s, low, high));
        return v;
    }

    float Float(const char* key, float low, float high) const {
        const std::string& s = Str(key);
        float v = 0.0f;
        if (!ParseFloat(s, v)) Fail(prefix_ + key, Quoted(s) + " is not a number");
        if (!(v >= low && v <= high)) Fail(prefix_ + key, OutOfRange(s, low, high));
        return v;
    }

private:
    const Attributes& object_;
    std::string prefix_;
};

struct FlagString {
    const std::string& raw;
    const char* key;
};

std::vector<std::string_view> SplitAtLeast(const FlagString& f, std::size_t count) {
    auto fields = Split(f.raw);
    if (fields.size() < count)
        Fail(f.key, "has " + std::to_string(fields.size()) + " fields, needs " + std::to_string(count));
    return fields;
}

void Parse(std::string_view text, MapData& md) {
    LevelText doc;
    LevelReader handler(doc);
    rapidjson::Reader reader;
    rapidjson::MemoryStream bytes(text.data(), text.size());
    // UTF-8 is checked as it is read: a level file is text.
    const rapidjson::ParseResult ok = reader.Parse<rapidjson::kParseValidateEncodingFlag>(bytes, handler);
    if (!ok)
        Fail("", std::string("not valid JSON: ") + rapidjson::GetParseError_En(ok.Code()) + " at byte " + std::to_string(ok.Offset()));
    using Kind = LevelText::Kind;
    if (doc.root != Kind::Object) Fail("", "not a JSON object");
    if (doc.level == Kind::Missing) Fail("Level", "missing");
    if (doc.level != Kind::Object) Fail("Level", "not an object");
    if (doc.bubble == Kind::Missing) Fail("Bubble", "missing");
    if (doc.bubble != Kind::Array) Fail("Bubble", "not an array");

    md.isStartWithLeft = true;
    md.targets = {};
    const AttributeReader attr(doc.attributes, "");
    md.targets[0] = attr.Int("@star1", 0, MapData::MAX_SCORE_TARGET);
    md.targets[1] = attr.Int("@star2", 0, MapData::MAX_SCORE_TARGET);
    md.targets[2] = attr.Int("@star3", 0, MapData::MAX_SCORE_TARGET);
    md.moves = attr.Int("@remainingBubble", 0, MapData::MAX_MOVES);
    md.gift = attr.Str("@giftBubbleDatabase");

    md.cannonRange = attr.Str("@cannonRange");
    md.cannonFreq = attr.Str("@cannonFreq");
    md.cannonPinkChance = attr.Str("@cannonPinkChance");
    md.cannonPurpleChance = attr.Str("@cannonPurpleChance");
    md.cannonGreenChance = attr.Str("@cannonGreenChance");
    md.cannonYellowChance = attr.Str("@cannonYellowChance");
    md.cannonBlueChance = attr.Str("@cannonBlueChance");
    md.cannonRedChance = attr.Str("@cannonRedChance");
    md.AnalysicCanonData();

    md.randomRedChance = attr.Str("@randomRedChance");
    md.randomBlueChance = attr.Str("@randomBlueChance");
    md.randomGreenChance = attr.Str("@randomGreenChance");
    md.randomYellowChance = attr.Str("@randomYellowChance");
    md.randomPurpleChance = attr.Str("@randomPurpleChance");
    md.randomPinkChance = attr.Str("@randomPinkChance");
    md.AnalysicRandomData();

    md.bombFill = attr.Float("@bombFill", 0.0f, MapData::MAX_FILL);
    md.horzFill = attr.Float("@horzFill", 0.0f, MapData::MAX_FILL);
    md.snakeFill = attr.Float("@snakeFill", 0.0f, MapData::MAX_FILL);
    md.fireFill = attr.Float("@fireFill", 0.0f, MapData::MAX_FILL);

    // Any other colour is replaced below; only numbers that are no colour
    // at all are refused.
    constexpr int kForced = MapData::FORCED_COLOUR_LIMIT;
    md.forcedFirstBubble = attr.Int("@forcedFirstBubble", -kForced, kForced);
    md.forcedSecondBubble = attr.Int("@forcedSecondBubble", -kForced, kForced);
    if (!MapData::IsValidForcedColour(md.forcedFirstBubble)) md.forcedFirstBubble = engine::Random::Range(0, 4);
    if (!MapData::IsValidForcedColour(md.forcedSecondBubble)) md.forcedSecondBubble = engine::Random::Range(0, 4);

    md.bubbleData.clear();
    // A board without bubbles never finishes loading; one with more than the
    // grid holds has two on a cell somewhere.
    if (doc.bubbleKinds.empty()) Fail("Bubble", "has no bubbles");
    if (doc.bubbleKinds.size() > static_cast<std::size_t>(MapData::MAX_BUBBLES))
        Fail("Bubble", "has " + std::to_string(doc.bubbleKinds.size()) + " bubbles, more than the " +
                           std::to_string(MapData::MAX_BUBBLES) + " cells of the grid");
    md.bubbleData.reserve(doc.bubbles.size());
    std::vector<bool> taken(static_cast<std::size_t>(MapData::MAX_BUBBLES), false);
    for (std::size_t i = 0; i < doc.bubbleKinds.size(); ++i) {
        const std::string prefix = "Bubble[" + std::to_string(i) + "]";
        if (doc.bubbleKinds[i] != Kind::Object) Fail(prefix, "not an object");
        const AttributeReader b(doc.bubbles[i], prefix + ".");
        const int typeID = b.Int("@typeID", 0, MapData::MAX_KIND);
        const int subType = b.Int("@normalBubbleSubType", MapData::MIN_SUBTYPE, MapData::MAX_KIND);
        const int gridX = b.Int("@grid_x", 0, MapData::COLUMNS - 1);
        const int gridY = b.Int("@grid_y", 0, MapData::MAX_GRID_Y);
        const int dataValue = b.Int("@dataValue", MapData::MIN_DATA_VALUE, MapData::MAX_KIND);
        // Rows alternate from the lowest one up; a shifted row has no room
        // for its last cell, which lies half outside the wall.
        if (gridY % 2 == 1 && gridX == MapData::COLUMNS - 1)
            Fail(prefix + ".@grid_x", "\"11\" lies outside the shifted row " + std::to_string(gridY));
        const auto cell = static_cast<std::size_t>(gridY * MapData::COLUMNS + gridX);
        if (taken[cell])
            Fail(prefix, "puts a second bubble on cell (" + std::to_string(gridX) + ", " + std::to_string(gridY) + ")");
        taken[cell] = true;
        if (subType == BubbleCatalogue::SUBTYPE_KID) ++md.target;
        if (gridY > md.mapSizeY) md.mapSizeY = gridY;
        md.bubbleData.push_back({gridX, gridY, typeID, subType, dataValue});
    }
}

}  // namespace

std::string MapData::ResourceName(int level) {
    int chunk = level / 10;
    int index = level % 10;
    if (index == 0) index = 10;
    else chunk += 1;
    return "levels/json/Level_" + std::to_string(chunk) + "_" + std::to_string(index);
}

bool MapData::IsValidForcedColour(int colour) {
    return (colour >= 0 && colour <= 4) || colour == 69 || colour == 70;
}

void MapData::LoadData(int level) {
    const std::string name = ResourceName(level);
    const std::string source = "level " + std::to_string(level) + " (" + engine::Resources::PathOf(name).string() + ")";
    const auto text = engine::Resources::LoadText(name);
    if (!text) throw LevelDataError(source, "", "level file not found");
    LoadFromText(*text, source);
}

void MapData::LoadFromFile(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) throw LevelDataError(path.string(), "", "level file not found");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelDataError(path.string(), "", "cannot open level file");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw LevelDataError(path.string(), "", "cannot read level file");
    LoadFromText(text, path.string());
}

void MapData::LoadFromText(std::string_view text, const std::string& sourceName) {
    // Parse into a fresh record so a broken file leaves this one untouched.
    MapData loaded;
    try {
        Parse(text, loaded);
    } catch (const LevelDataError& e) {
        if (!e.source().empty()) throw;
        throw LevelDataError(sourceName, e.key(), e.detail());
    }
    *this = std::move(loaded);
}

void MapData::AnalysicCanonData() {
    constexpr std::size_t kCannonKinds = 6;
    const auto range = SplitAtLeast({cannonRange, "@cannonRange"}, kCannonKinds);
    const auto freq = SplitAtLeast({cannonFreq, "@cannonFreq"}, kCannonKinds);
    const auto pink = SplitAtLeast({cannonPinkChance, "@cannonPinkChance"}, kCannonKinds);
    const auto purple = SplitAtLeast({cannonPurpleChance, "@cannonPurpleChance"}, kCannonKinds);
    const auto green = SplitAtLeast({cannonGreenChance, "@cannonGreenChance"}, kCannonKinds);
    const auto yellow = SplitAtLeast({cannonYellowChance, "@cannonYellowChance"}, kCannonKinds);
    const auto blue = SplitAtLeast({cannonBlueChance, "@cannonBlueChance"}, kCannonKinds);
    const auto red = SplitAtLeast({cannonRedChance, "@cannonRedChance"}, kCannonKinds);

    std::vector<std::vector<int>> rows;
    rows.reserve(kCannonKinds);
    for (std::size_t k = 0; k < kCannonKinds; ++k) {
        std::vector<int> row(2);
        const auto field = [k](const char* key, std::string_view text, int& out) {
            const std::string where = "field " + std::to_string(k) + " ";
            if (!ParseInt(text, out)) Fail(key, where + Quoted(text) + " is not an integer");
            if (out < 0 || out > MAX_CANNON_VALUE) Fail(key, where + OutOfRange(text, 0, MAX_CANNON_VALUE));
        };
        field("@cannonRange", range[k], row[0]);
        field("@cannonFreq", freq[k], row[1]);
        if (blue[k] != "0") row.push_back(BubbleCatalogue::BLUE);
        if (red[k] != "0") row.push_back(BubbleCatalogue::RED);
        if (yellow[k] != "0") row.push_back(BubbleCatalogue::YELLOW);
        if (green[k] != "0") row.push_back(BubbleCatalogue::GREEN);
        if (purple[k] != "0") row.push_back(BubbleCatalogue::PURPLE);
        if (pink[k] != "0") row.push_back(BubbleCatalogue::PINK);
        rows.push_back(std::move(row));
    }
    canon = std::move(rows);
}

void MapData::AnalysicRandomData() {
    const auto pink = Split(randomPinkChance);
    const std::size_t pools = pink.size();
    const auto red = SplitAtLeast({randomRedChance, "@randomRedChance"}, pools);
    const auto blue = SplitAtLeast({randomBlueChance, "@randomBlueChance"}, pools);
    const auto green = SplitAtLeast({randomGreenChance, "@randomGreenChance"}, pools);
    const auto yellow = SplitAtLeast({randomYellowChance, "@randomYellowChance"}, pools);
    const auto purple = SplitAtLeast({randomPurpleChance, "@randomPurpleChance"}, pools);

    std::vector<std::vector<int>> lists;
    lists.reserve(pools);
    for (std::size_t k = 0; k < pools; ++k) {
        std::vector<int> pool;
        if (blue[k] != "0") pool.push_back(BubbleCatalogue::BLUE);
        if (red[k] != "0") pool.push_back(BubbleCatalogue::RED);
        if (yellow[k] != "0") pool.push_back(BubbleCatalogue::YELLOW);
        if (green[k] != "0") pool.push_back(BubbleCatalogue::GREEN);
        if (purple[k] != "0") pool.push_back(BubbleCatalogue::PURPLE);
        if (pink[k] != "0") pool.push_back(BubbleCatalogue::PINK);
        lists.push_back(std::move(pool));
    }
    randomlist = std::move(lists);
}

// The shipped levels and tutorial list, checked against the rules the board
// and the tutorial runner rely on. These read content/ as it is committed.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/BubbleCatalogue.h"
#include "board/GlobalData.h"
#include "engine/Resources.h"

namespace {

using C = BubbleCatalogue;
using Entry = std::array<int, 5>;  // x, y, id, subtype, dataValue

struct Cell {
    int x;
    int y;
    friend auto operator<=>(const Cell&, const Cell&) = default;
};

// A level's bubbles by cell, with the board's neighbour rule: even rows are
// left-aligned, odd rows shifted right by half a cell.
class Board {
public:
    // Keeps a reference to md, so the level must outlive the Board. If two entries share a cell
    // the later one replaces the earlier, so duplicates can't be seen from here;
    // BubblesSitOnDistinctCellsInsideTheGrid looks at the raw list for them.
    explicit Board(const MapData& md) : md_(md) {
        for (const Entry& e : md.bubbleData) cells_[{e[0], e[1]}] = e;
    }
    const std::map<Cell, Entry>& Cells() const { return cells_; }
    const Entry* At(Cell c) const {
        const auto it = cells_.find(c);
        return it == cells_.end() ? nullptr : &it->second;
    }
    std::vector<Cell> Around(Cell c) const {
        // p moves the diagonal neighbours left by one on even rows: (4,2) touches (3,3) and (4,3)
        // above, while (4,3) touches (4,4) and (5,4). Cells off the grid are returned too, so
        // callers have to filter them.
        const int p = c.y % 2 == 0 ? 1 : 0;
        return {{c.x - 1, c.y}, {c.x - p, c.y + 1}, {c.x + 1 - p, c.y + 1},
                {c.x + 1, c.y}, {c.x + 1 - p, c.y - 1}, {c.x - p, c.y - 1}};
    }
    // Flood from the seeds through cells that pass `through`.
    std::set<Cell> Flood(std::vector<Cell> seeds, const std::function<bool(Cell)>& through) const {
        // Seeds count as reached without being put to `through`. That test has to turn down cells
        // beyond some limit, since Around has no edge and the flood would otherwise not end.
        std::set<Cell> seen(seeds.begin(), seeds.end());
        // seeds doubles as the queue of a breadth-first search. It grows inside the loop, hence
        // the index: push_back may reallocate and would invalidate an iterator.
        for (std::size_t i = 0; i < seeds.size(); ++i)
            for (const Cell& n : Around(seeds[i]))
                if (!seen.count(n) && through(n)) {
                    seen.insert(n);
                    seeds.push_back(n);
                }
        return seen;
    }
    int TopRow() const { return md_.mapSizeY; }

private:
    const MapData& md_;
    std::map<Cell, Entry> cells_;
};

bool InGridCell(Cell c, int top) { return c.x >= 0 && c.y >= 0 && c.y <= top && c.x < (c.y % 2 ? 11 : 12); }

// Decides which kinds the digging path in EveryKidCanBeFreed may pass; a kind not accepted here
// acts as a wall, so a new kind that bursts has to be added.
bool Burstable(int id) {
    if (C::IsNormalID(id) || (id >= 5 && id <= 8) || C::IsLock(id) || C::isRandomID(id) || C::IsSmoke(id) ||
        C::IsCannon(id))
        return true;
    return id == 12 || id == 26 || id == 63 || id == 64 || (id >= 65 && id <= 68);
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    for (std::string f; std::getline(ss, f, sep);) out.push_back(f);
    // getline yields no field after a trailing separator, so it is added by hand: "a,b," gives
    // "a", "b" and "". An empty string gives no fields at all.
    if (!s.empty() && s.back() == sep) out.push_back("");
    return out;
}

bool IsInt(const std::string& s) {
    if (s.empty()) return false;
    std::size_t i = s[0] == '-' ? 1 : 0;
    return i < s.size() && std::all_of(s.begin() + static_cast<std::ptrdiff_t>(i), s.end(), ::isdigit);
}

// First level of each mechanic, as the tutorial hints announce them.
struct Debut {
    // Also the key in MechanicsWaitForTheirHint's firstSeen map, so two entries must not share a
    // name.
    const char* name;
    int level;
    std::function<bool(const Entry&)> shows;
};
// The list is built on the first call and kept, so the returned reference stays valid. The lambdas
// read an Entry by position: e[2] is the id, e[3] the subtype and e[4] the dataValue. Random ids,
// purple and pink count in either e[2] or e[4].
const std::vector<Debut>& Debuts() {
    static const std::vector<Debut> debuts{
        {"fire bubble", 6, [](const Entry& e) { return e[2] == 5; }},
        {"vine bubble", 9, [](const Entry& e) { return e[2] == 7; }},
        {"metal", 11, [](const Entry& e) { return e[2] == 10; }},
        {"water bubble", 16, [](const Entry& e) { return e[2] == 6; }},
        {"sun bubble", 19, [](const Entry& e) { return e[2] == 8; }},
        {"frozen", 21, [](const Entry& e) { return e[2] == 12; }},
        {"spike", 31, [](const Entry& e) { return e[2] == 11; }},
        {"bumper", 41, [](const Entry& e) { return C::IsABounce(e[2]); }},
        {"question", 51, [](const Entry& e) { return e[2] == 26; }},
        {"lock and chain", 61, [](const Entry& e) { return C::IsLockOrChain(e[2]); }},
        {"bandit", 71, [](const Entry& e) { return e[3] == C::SUBTYPE_BANDIT; }},
        {"plus two", 81, [](const Entry& e) { return e[3] == C::SUBTYPE_PLUS; }},
        {"death", 91, [](const Entry& e) { return e[2] == 13; }},
        {"cloud", 101, [](const Entry& e) { return e[2] == 63; }},
        {"smoke", 111, [](const Entry& e) { return C::IsSmoke(e[2]); }},
        {"lantern drain", 121, [](const Entry& e) { return e[2] == 64; }},
        {"gift", 131, [](const Entry& e) { return e[2] >= 65 && e[2] <= 68; }},
        {"cannon", 141, [](const Entry& e) { return C::IsCannon(e[2]); }},
        {"random colour", 151, [](const Entry& e) { return C::isRandomID(e[2]) || C::isRandomID(e[4]); }},
        {"lantern fill", 161, [](const Entry& e) { return e[3] == C::SUBTYPE_LANTERN_FILL; }},
        {"purple", 211, [](const Entry& e) { return e[2] == 69 || e[4] == 69; }},
        {"pink", 231, [](const Entry& e) { return e[2] == 70 || e[4] == 70; }},
    };
    return debuts;
}

// Red, blue, green, yellow lanterns: first level and fill.
constexpr int kLanternDebut[4] = {5, 15, 8, 18};
float Fill(const MapData& md, int lantern) {
    // The order has to match kLanternDebut, since the same index 0 to 3 is used in both.
    const float fills[4] = {md.bombFill, md.horzFill, md.snakeFill, md.fireFill};
    return fills[lantern];
}

class ContentTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Runs once for the suite, and the tests then only read the shared levels. The content
        // root has to be set before LoadLevelData, which reads from it.
        GlobalData::ResetForTests();
        engine::Resources::SetContentRoot(BL_CONTENT_DIR);
        GlobalData::LoadLevelData();
    }
    static void TearDownTestSuite() { GlobalData::ResetForTests(); }

    static const std::map<int, MapData>& Levels() { return GlobalData::PreloadedMapData; }
};

}  // namespace

TEST_F(ContentTest, EveryLevelLoads) {
    EXPECT_TRUE(GlobalData::DataLoaded);
    if (GlobalData::LastLoadError()) ADD_FAILURE() << GlobalData::LastLoadError()->what();
    // The per-level loops in the other tests have nothing to check when the map is empty, so the
    // exact count is what shows missing levels. It has to change when levels are added or removed.
    EXPECT_EQ(Levels().size(), 300u);
}

TEST_F(ContentTest, BudgetsStarsAndFillsAreSane) {
    for (const auto& [n, md] : Levels()) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_GT(md.targets[0], 0);
        EXPECT_LT(md.targets[0], md.targets[1]);
        EXPECT_LT(md.targets[1], md.targets[2]);
        EXPECT_GT(md.moves, 0);
        for (int lantern = 0; lantern < 4; ++lantern) {
            EXPECT_GE(Fill(md, lantern), 0.0f);
            EXPECT_LE(Fill(md, lantern), 1.0f);
            // Lantern 2, green, debuts on level 8: its fill must be exactly 0 before level 8,
            // above 0 on it, and anywhere from 0 to 1 after that.
            if (n < kLanternDebut[lantern]) {
                EXPECT_EQ(Fill(md, lantern), 0.0f) << "lantern " << lantern;
            }
            if (n == kLanternDebut[lantern]) {
                EXPECT_GT(Fill(md, lantern), 0.0f) << "lantern " << lantern;
            }
        }
    }
}

TEST_F(ContentTest, BubblesSitOnDistinctCellsInsideTheGrid) {
    for (const auto& [n, md] : Levels()) {
        SCOPED_TRACE("level " + std::to_string(n));
        ASSERT_FALSE(md.bubbleData.empty());
        // With an even top, counting rows from the top or from 0 gives the same short rows: for a
        // top of 10, row 9 is short either way. With an odd top the two width checks below would
        // disagree.
        EXPECT_EQ(md.mapSizeY % 2, 0) << "the top row is a full row";
        std::set<Cell> seen;
        for (const Entry& e : md.bubbleData) {
            const Cell c{e[0], e[1]};
            EXPECT_TRUE(InGridCell(c, md.mapSizeY)) << "cell " << c.x << "," << c.y;
            // The board's own free-cell test counts short rows from the top.
            EXPECT_FALSE((md.mapSizeY - c.y) % 2 == 1 && c.x == 11) << "cell " << c.x << "," << c.y;
            EXPECT_TRUE(seen.insert(c).second) << "two bubbles on " << c.x << "," << c.y;
            EXPECT_NE(C::TemplateFor(e[2]).slot, BubbleTemplate::Unknown) << "kind " << e[2];
        }
    }
}

TEST_F(ContentTest, NothingHangsLooseAtTheStart) {
    for (const auto& [n, md] : Levels()) {
        SCOPED_TRACE("level " + std::to_string(n));
        const Board b(md);
        std::vector<Cell> top;
        for (const auto& [c, e] : b.Cells())
            if (c.y == md.mapSizeY) top.push_back(c);
        const auto occupied = [&](Cell c) { return b.At(c) != nullptr; };
        std::set<Cell> held = b.Flood(top, occupied);
        for (const auto& [c, e] : b.Cells()) {
            // Clouds away from the top anchor themselves and all that is linked to them. Clouds
            // already held are skipped, so each island is flooded once.
            if (e[2] != C::ID_CLOUD || held.count(c)) continue;
            const auto island = b.Flood({c}, occupied);
            const bool onlyClouds = std::all_of(island.begin(), island.end(),
                                                [&](Cell q) { return (*b.At(q))[2] == C::ID_CLOUD; });
            EXPECT_FALSE(onlyClouds) << "a cloud with nothing on it at " << c.x << "," << c.y;
            held.insert(island.begin(), island.end());
        }
        for (const auto& [c, e] : b.Cells()) {
            EXPECT_TRUE(held.count(c)) << "loose bubble at " << c.x << "," << c.y;
        }
    }
}

TEST_F(ContentTest, EveryKidCanBeFreed) {
    for (const auto& [n, md] : Levels()) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_GE(md.target, 1);
        const Board b(md);
        for (const auto& [c, e] : b.Cells()) {
            if (e[3] != C::SUBTYPE_KID) continue;
            ASSERT_TRUE(C::IsNormalID(e[2])) << "kid on kind " << e[2];
            // A shot of its colour bursts it once it can reach it...
            const auto group = b.Flood({c}, [&](Cell q) { return b.At(q) && (*b.At(q))[2] == e[2]; });
            // The flood counts the kid itself, so 2 means one linked bubble of the same id, and
            // the shot makes three.
            EXPECT_GE(group.size(), 2u) << "kid at " << c.x << "," << c.y << " has no partner";
            // ...and there is a way to dig to it from below.
            const auto way = b.Flood({c}, [&](Cell q) {
                // The grid test bounds the flood, because empty cells are passable and go on
                // without end outside the grid. This only proves a connected route, not that a
                // shot can be aimed along it.
                return InGridCell(q, md.mapSizeY) && (!b.At(q) || Burstable((*b.At(q))[2]));
            });
            const bool reachesBottom = std::any_of(way.begin(), way.end(), [](Cell q) { return q.y == 0; });
            EXPECT_TRUE(reachesBottom) << "kid at " << c.x << "," << c.y << " is walled in";
        }
    }
}

TEST_F(ContentTest, ForcedColoursAreOnTheBoard) {
    for (const auto& [n, md] : Levels()) {
        SCOPED_TRACE("level " + std::to_string(n));
        for (int colour : {md.forcedFirstBubble, md.forcedSecondBubble}) {
            const bool present = std::any_of(md.bubbleData.begin(), md.bubbleData.end(),
                                             [&](const Entry& e) { return e[2] == colour; });
            EXPECT_TRUE(C::IsNormalID(colour) && present) << "forced colour " << colour;
        }
    }
}

TEST_F(ContentTest, RandomPoolsGiftsAndCannonsAreUsable) {
    for (const auto& [n, md] : Levels()) {
        SCOPED_TRACE("level " + std::to_string(n));
        const auto tables = Split(md.gift, ':');
        for (const Entry& e : md.bubbleData) {
            // A random id may stand as the kind itself or as the dataValue, so both are looked up;
            // a negative slot means the value is not a random id.
            for (int v : {e[2], e[4]}) {
                const int slot = C::RandomIndexOf(v);
                if (slot < 0) continue;
                ASSERT_LT(slot, static_cast<int>(md.randomlist.size())) << "random ID " << v;
                EXPECT_FALSE(md.randomlist[static_cast<std::size_t>(slot)].empty()) << "random ID " << v;
            }
            if (e[2] >= 65 && e[2] <= 68) {
                // Gift tables go by position: id 65 uses the first and id 67 the third, so an
                // unused table in the middle must keep its ':'.
                const std::size_t t = static_cast<std::size_t>(e[2] - 65);
                ASSERT_LT(t, tables.size()) << "gift " << e[2];
                int enabled = 0;
                for (const std::string& entry : Split(tables[t], ',')) {
                    const auto f = Split(entry, '|');
                    ASSERT_EQ(f.size(), 3u) << "gift entry " << entry;
                    EXPECT_TRUE(IsInt(f[0]) && IsInt(f[1])) << "gift entry " << entry;
                    if (f[2] == "0") continue;
                    ++enabled;
                    // It opens into a known kind: (accessory, kind) or (kind, -1).
                    const int kind = std::stoi(f[1]) == -1 ? std::stoi(f[0]) : std::stoi(f[1]);
                    EXPECT_NE(C::TemplateFor(kind).slot, BubbleTemplate::Unknown) << "gift entry " << entry;
                }
                EXPECT_GT(enabled, 0) << "gift " << e[2] << " has no enabled entry";
            }
            if (C::IsCannon(e[2])) {
                // The cannon id, counted from the first one, picks the row of canon. Colours start
                // at row[2], so a row of two values has none.
                const auto& row = md.canon[static_cast<std::size_t>(e[2] - C::ID_FIRST_CANNON)];
                EXPECT_GE(row[1], 1) << "cannon " << e[2] << " never fires";
                EXPECT_GT(row.size(), 2u) << "cannon " << e[2] << " has no colour";
            }
        }
    }
}

TEST_F(ContentTest, MechanicsWaitForTheirHint) {
    std::map<std::string, int> firstSeen;
    for (const auto& [n, md] : Levels()) {
        for (const Debut& d : Debuts()) {
            const bool shows = std::any_of(md.bubbleData.begin(), md.bubbleData.end(), d.shows);
            // Levels come out of the std::map in ascending order, so the first hit is the lowest
            // level and later ones must not overwrite it.
            if (shows && !firstSeen.count(d.name)) firstSeen[d.name] = n;
        }
        // New colours also count in pools, cannons, gifts and forced colours.
        if (n < C::LAST_FOUR_COLOUR_LEVEL + 1) {
            SCOPED_TRACE("level " + std::to_string(n));
            const auto newColour = [](int c) { return c == C::PURPLE || c == C::PINK; };
            for (const auto& pool : md.randomlist) {
                EXPECT_TRUE(std::none_of(pool.begin(), pool.end(), newColour));
            }
            for (const auto& row : md.canon) {
                // The first two values of a cannon row are not colours, so the search starts at
                // the third.
                EXPECT_TRUE(std::none_of(row.begin() + 2, row.end(), newColour));
            }
            EXPECT_FALSE(newColour(md.forcedFirstBubble) || newColour(md.forcedSecondBubble));
            for (const std::string& table : Split(md.gift, ':'))
                for (const std::string& entry : Split(table, ',')) {
                    const auto f = Split(entry, '|');
                    if (f.size() == 3 && f[2] != "0") {
                        EXPECT_FALSE(newColour(std::stoi(f[0])) || newColour(std::stoi(f[1])));
                    }
                }
        }
    }
    for (const Debut& d : Debuts()) {
        // operator[] gives 0 for a mechanic that no level shows, so a missing debut fails just
        // like an early or late one.
        EXPECT_EQ(firstSeen[d.name], d.level) << d.name << " first shows elsewhere";
    }
}

TEST_F(ContentTest, EveryChainEndsAndEveryPieceHasItsLock) {
    // The pieces a bursting lock frees: link pieces along its axis up to an
    // end piece, walked both ways.
    struct Axis {
        int lock;
        int link;
        int endA;
        int endB;
    };
    // Looked up as axes[lock - 1], so the rows must stay in lock order. The link ids don't follow
    // that order: lock 2 uses 18 and lock 3 uses 17.
    const Axis axes[3] = {{1, 16, 35, 38}, {2, 18, 37, 40}, {3, 17, 36, 39}};
    for (const auto& [n, md] : Levels()) {
        SCOPED_TRACE("level " + std::to_string(n));
        const Board b(md);
        std::set<Cell> freed;
        for (const auto& [c, e] : b.Cells()) {
            const int lock = C::LockOrientation(e[2]);
            if (!lock) continue;
            const Axis& axis = axes[lock - 1];
            // Uses the same row shift as Board::Around. For lock 2, forward goes from (4,2) to
            // (4,3) and then (5,4), and backward returns by the same cells; lock 3 forward runs
            // down from (4,2) to (4,1) and (5,0).
            const auto step = [&](Cell q, bool forward) -> Cell {
                const int p = q.y % 2 == 0 ? 1 : 0;
                if (lock == 1) return {q.x + (forward ? 1 : -1), q.y};
                if (lock == 2) return forward ? Cell{q.x + 1 - p, q.y + 1} : Cell{q.x - p, q.y - 1};
                return forward ? Cell{q.x + 1 - p, q.y - 1} : Cell{q.x - p, q.y + 1};
            };
            for (const bool forward : {false, true}) {
                const int end = forward ? axis.endB : axis.endA;
                bool ended = false;
                // Starts next to the lock and stops at an empty cell or a foreign piece, in both
                // cases with ended still false. For lock 1 going forward, 16, 16, 38 is closed,
                // while 16, 16 and a gap is open.
                for (Cell q = step(c, forward); const Entry* piece = b.At(q); q = step(q, forward)) {
                    if ((*piece)[2] != axis.link && (*piece)[2] != end) break;
                    // Added before the end is known, so pieces of an open chain are not reported a
                    // second time as having no lock.
                    freed.insert(q);
                    if ((*piece)[2] == end) {
                        ended = true;
                        // The walker would go on taking pieces right after it.
                        const Entry* next = b.At(step(q, forward));
                        EXPECT_FALSE(next && ((*next)[2] == axis.link || (*next)[2] == end))
                            << "lock at " << c.x << "," << c.y << " reaches past its end piece";
                        break;
                    }
                }
                EXPECT_TRUE(ended) << "lock at " << c.x << "," << c.y << " has an open chain";
            }
        }
        for (const auto& [c, e] : b.Cells())
            if (C::IsChain(e[2])) {
                EXPECT_TRUE(freed.count(c)) << "no lock frees the piece at " << c.x << "," << c.y;
            }
    }
}

#pragma once
#include <array>
#include <string>
#include <vector>

#include "Grid.h"
#include "LevelPlan.h"

namespace levelgen {

class Rng;

// The settings a level file carries for the special bubbles on its board.
struct FeatureSettings {
    // Colour pool of each random ID, in the order of the random-ID list.
    std::array<std::vector<int>, 13> randomPools;
    // Per cannon kind 78..83: used, range, frequency and colours.
    struct Cannon {
        bool used = false;
        int range = 0;
        int freq = 0;
        std::vector<int> colours;
    };
    std::array<Cannon, 6> cannons;
    // Gift tables of gift IDs 65..68; entries are (first, second).
    std::array<std::vector<std::pair<int, int>>, 4> gifts;
};

// Puts the special bubbles of a plan onto a coloured board. Each call
// places what it can; a crowded board may get fewer than asked.
class FeaturePlacer {
public:
    FeaturePlacer(Grid& grid, const LevelPlan& plan, Rng& rng) : g_(grid), plan_(plan), rng_(rng) {}

    // Cells nothing goes in (the kids and their partners), and whether
    // pieces go in mirrored pairs.
    void Reserve(const std::vector<Pos>& cells) { reserved_ = cells; }
    void SetMirrored(bool mirrored) { mirrored_ = mirrored; }

    // The mechanic in front of the kids: on the gate cells, or beside them
    // for pieces that would wall a kid in. Answers how many went down.
    int PlaceGates(Mechanic m, const std::vector<Pos>& gates);
    // Bubble kinds: everything except the accessories.
    void Place(Mechanic m, int count);
    // Accessories (bandit, plus two, lantern fill) on plain bubbles that do
    // not carry a kid.
    void PlaceAccessory(Mechanic m, int count);

    static bool IsAccessory(Mechanic m) {
        return m == Mechanic::Bandit || m == Mechanic::Plus || m == Mechanic::LanternFill;
    }

    const FeatureSettings& Settings() const { return settings_; }

private:
    // Plain bubbles without accessory in rows low..high, shuffled.
    std::vector<Pos> PlainCells(int low, int high);
    bool NextTo(Pos p, int id) const;
    std::vector<int> SomeColours(int count);

    void PlaceSingles(int id, int count, int low, int high, bool apart);
    void PlaceMetal(int count);
    void PlaceFrozen(int count);
    void PlaceBumpers(int count);
    void PlaceRandom(int count);
    void PlaceSmoke(int count);
    void PlaceGifts(int count);
    void PlaceCannons(int count);
    void PlaceChains(int count);
    bool TryChain();
    bool PlaceCannonAt(Pos p);

    bool Free(Pos p) const;
    // The kind of a single piece of mechanic m (a fresh pick for bumpers,
    // smoke and the like), or -1 for mechanics that are not single pieces.
    int SingleKind(Mechanic m);
    // Puts kind id at p, and at its mirror image on a mirrored board.
    int PutSingle(Pos p, int id);
    bool TryChainAt(Pos at);

    Grid& g_;
    const LevelPlan& plan_;
    Rng& rng_;
    FeatureSettings settings_;
    std::vector<Pos> reserved_;
    bool mirrored_ = false;
};

}  // namespace levelgen

#pragma once
#include <functional>
#include <string>

namespace levelgen {

// The "TutorialList" resource: one entry for every hint text of the bubble
// catalogue, at its world and level. Lantern hints come with an unseen
// entry at the lantern-fill moment that fills the lanterns they talk
// about. Hints without text show nothing; they only tell the booster bar
// which protective item the level offers.
class TutorialListBuilder {
public:
    // The protective item ("AntiDeath", "AntiLanternDrain", "AntiBandit" or
    // "") a level's hazards call for; levels past the last one ask nothing.
    using HazardOf = std::function<std::string(int level)>;

    static std::string Text(const HazardOf& hazardOf);
};

}  // namespace levelgen

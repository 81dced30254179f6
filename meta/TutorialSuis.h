#pragma once
#include <string>
#include <vector>

// The `sui` field of the tutorials (the booster or protective item a
// tutorial names) by level, from the run's tutorial list (read when first
// needed). The booster bar asks which protector a level's tutorial teaches.
class TutorialSuis {
public:
    // The non-empty `sui` values of world `world`, level `levelInWorld`
    // (1..10), in list order. A missing or unreadable list gives none.
    static std::vector<std::string> Of(int world, int levelInWorld);
};

/*
 * Filters the shared tutorial list by world and level, loading it first; an item named twice
 * appears twice.
 */
#include "meta/TutorialSuis.h"

#include "board/GlobalData.h"
#include "board/TutorialItem.h"

std::vector<std::string> TutorialSuis::Of(int world, int levelInWorld) {
    GlobalData::LoadTutorial();
    std::vector<std::string> out;
    for (const TutorialItem& t : GlobalData::lstTutorial)
        if (t.world == world && t.level == levelInWorld && !t.sui.empty()) out.push_back(t.sui);
    return out;
}

// The map's rules that need no scene: where a level's button is, which
// section a camera height shows, and the play dialog's level.
#include <gtest/gtest.h>

#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "meta/BranchPairSetup.h"
#include "meta/LevelSelectController.h"
#include "meta/MetaStatics.h"
#include "tests/board/TempDataFolder.h"

namespace {

using B = BranchPairSetup;
using C = LevelSelectController;

TEST(MapRulesTest, ALevelsButtonIsInFirstMapUpToSevenThenSevenASection) {
    const struct {
        int id, section, child;
    } cases[] = {{1, 0, 0}, {7, 0, 6}, {8, 1, 0}, {14, 1, 6}, {15, 2, 0}, {50, 7, 0}, {294, 41, 6}, {295, 42, 0}, {300, 42, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(B::PlaceOf(c.id), (B::Place{c.section, c.child}));
    }
    // Every level is on the child that shows it, and no two share one.
    for (int id = 1; id <= B::MAXLEVEL; ++id) {
        const B::Place p = B::PlaceOf(id);
        ASSERT_EQ(B::LevelAt(p.section, p.child), id) << id;
    }
    // Section 42's seventh child would be 301: the map hides it.
    EXPECT_EQ(B::LevelAt(42, 6), 301);
}

TEST(MapRulesTest, SectionsShareTheSixPanelsInTurn) {
    for (int m = 1; m <= B::MAXFULLMAP; ++m) EXPECT_EQ(B::PanelOf(m), (m - 1) % 6) << m;
    // Six sections in a row never share a panel.
    for (int first = 1; first + 5 <= B::MAXFULLMAP; ++first) {
        bool used[6] = {};
        for (int m = first; m < first + 6; ++m) {
            EXPECT_FALSE(used[B::PanelOf(m)]) << first << " " << m;
            used[B::PanelOf(m)] = true;
        }
    }
}

TEST(MapRulesTest, TheSectionUnderTheCameraFollowsItsHeight) {
    // Canvas scale 0.01: a section is 8 world units; on a screen of the
    // reference shape the camera at a section's centre is in that section.
    const struct {
        float y;
        int section;
    } cases[] = {{0.35f, 0}, {1.9f, 0}, {2.1f, 1}, {8.0f, 1}, {9.9f, 1}, {10.1f, 2}, {336.0f, 42}};
    for (const auto& c : cases) EXPECT_EQ(B::SectionAt(c.y, 0.01f, 1.0f), c.section) << c.y;
}

TEST(MapRulesTest, ThePlayDialogIsAlwaysForALevelOfTheGame) {
    TempDataFolder data;
    MetaStatics::Reset();
    Utilities::PlayerPrefs::SetInt(LevelProgress::StarKey(1), 2);
    Utilities::PlayerPrefs::SetInt(LevelProgress::StarKey(300), 3);
    // LastVisit starts at -1 and the next-level button adds one to the level.
    const struct {
        int asked, level, stars;
    } cases[] = {{-1, 1, 2}, {0, 1, 2}, {1, 1, 2}, {150, 150, 0}, {300, 300, 3}, {301, 300, 3}, {100000, 300, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        C::needShowPlayDialog = false;
        C::ShowPlayDialog(c.asked);
        EXPECT_TRUE(C::needShowPlayDialog);
        EXPECT_EQ(C::QueuedLevel, c.level);
        EXPECT_EQ(C::QueuedStar, c.stars);
    }
}

}  // namespace

#pragma once
#include <array>
#include <string_view>

#include "engine/Vector.h"

namespace engine {
class World;
}  // namespace engine

// The level-select map (scene 2, "LevelSelect"), built in code: a camera
// that scrolls over a world-space map canvas of 800-unit sections (FirstMap
// and the six recycled panels, each a picture of a path winding through
// scenery with seven level buttons along it), the cloud at the top of the
// map, the highlight and the player icon; over them a screen canvas with
// the star counter, the coin balance, the back button, the play dialog, the
// cloud cover of a reload and the fade.
class LevelSelectBuilder {
public:
    static constexpr int kBuildIndex = 2;
    static constexpr std::string_view kSceneName = "LevelSelect";
    // World units per map-canvas unit: a section is one screen tall.
    static constexpr float kCanvasScale = 0.01f;
    static constexpr float kOrthographicSize = 4.0f;

    // Where the k-th button (0..6) of a section stands on its picture, for
    // the picture's variant: the path is a gentle S through the section
    // that meets its top and bottom edges at the centre, straight up and
    // down (mirrored on variant 1), so the sections join whatever their
    // order. FirstMap draws variant 0.
    static engine::Vector2 ButtonPlace(int variant, int k);
    // The picture variant of a section panel (FirstMap is -1).
    static int VariantOfPanel(int panel) { return panel % 3; }

    static void Register();
    static void Build(engine::World& w);
};

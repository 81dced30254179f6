#pragma once

namespace engine {
class Camera;
}  // namespace engine

// The walls and the bubble size of a level, from the camera's view as the
// level starts: with a the half visible width, the walls stand WALL_INSET
// inside it and twelve cells span the 2a between. Level play and every tool
// that builds a board without it (the headless host, the bot) call this, so
// they all play on the same board.
class LevelGeometry {
public:
    static constexpr float WALL_INSET = 0.05f;
    // The art of a bubble is this wide at scale 1.
    static constexpr float BUBBLE_ART_WIDTH = 0.6f;
    // The hit distance of a shot is this much less than the cell pitch.
    static constexpr float COLLIDE_MARGIN = 0.14f;

    static void FitToCamera(const engine::Camera& camera);
};

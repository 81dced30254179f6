#pragma once
#include <string_view>
#include <vector>

// The board's templates: the bubble object, the puzzle board, the visual of
// every bubble kind and accessory ("Bubble/Blue", "Bubble/Chain16", ...), and
// the two scene managers preset with those visuals.
//
// A visual is an object named after its template with a SpriteRenderer of
// its art (the art file stem, "bubble_blue"); overlays and accessories sort
// in front of bubbles. Smoke visuals carry the smoke cloud as child 0; the
// cloud carries its burst puff as child 0, hidden; cannon visuals carry a
// CannonBubbleManager.
class BubbleTemplates {
public:
    static constexpr std::string_view kBubble = "Bubble";
    static constexpr std::string_view kBoard = "BubbleBoard";
    static constexpr std::string_view kPrefabManager = "BubblePrefabManager";
    static constexpr std::string_view kSpriteManager = "SpriteManager";

    // Registers every template above; calling it again changes nothing.
    static void Register();

    // Names of every visual template, for checks over all of them.
    static std::vector<std::string_view> VisualNames();
};

#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"

// The flat bubble pictures that code swaps onto an existing visual (a
// question bubble changing colour, a neutralised bad bubble) and the booster
// help pictures. One per scene; it becomes _instance when enabled.
// A sprite is named by its art file stem ("bubble_blue").
class SpriteManager : public engine::Component {
public:
    static inline SpriteManager* _instance = nullptr;

    // Colour sprites by colour ID 0..4.
    std::vector<std::string> BubbleSprites;
    // A neutralised bad bubble.
    std::string TransparentBubble;
    std::vector<std::string> LeafActiveSprites;
    // Booster help pictures and texts, by shop item.
    std::vector<std::string> helps;
    std::vector<std::string> descs{"", "Extends your aim, which gives you expert accuracy",
                                   "Lets you see an extra bubble in your queue", "", ""};
    std::vector<std::string> ComboSprites;

    void OnEnable() override;
    void OnDestroy() override;

    // BubbleSprites[id] for 0 <= id <= 4, else nothing.
    std::optional<std::string> GetSpriteWithID(int id) const;
    static std::optional<std::string> GetSprite(int id);
};

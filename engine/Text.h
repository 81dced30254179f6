#pragma once
#include <cstdint>
#include <string>

#include "engine/Component.h"
#include "engine/Vector.h"

namespace engine {

enum class TextAnchor : std::uint8_t {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// A UI text inside its RectTransform's rectangle.
class Text : public CopyableComponent<Text> {
public:
    std::string text;
    std::string font;  // empty is the game's default face
    int fontSize = 14;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool raycastTarget = true;
};

}  // namespace engine

#pragma once
#include <string>
#include <string_view>

#include "engine/Localization.h"

// A text of the game in the player's language, or as written when the
// table has no translation for it.
inline std::string Localized(std::string_view text) {
    std::string t = engine::Localization::Get(text);
    return t.empty() ? std::string(text) : t;
}

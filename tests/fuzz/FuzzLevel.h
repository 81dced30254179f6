#pragma once
// A level record from fuzz input, or nothing when the loader refuses it (as
// it must, with a LevelDataError, for anything outside the level format).
#include <optional>
#include <string_view>

#include "board/LevelDataError.h"
#include "board/MapData.h"
#include "engine/Log.h"

inline std::optional<MapData> FuzzLevel(std::string_view text) {
    MapData md;
    try {
        md.LoadFromText(text, "fuzz");
    } catch (const LevelDataError&) {
        engine::Log::Clear();
        return std::nullopt;
    }
    engine::Log::Clear();
    return md;
}

// level-info N|PATH: prints one level record as a single JSON line, so level
// files can be checked and diffed without starting the game.
#include <charconv>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "app/CommandRegistry.h"
#include "board/LevelDataError.h"
#include "board/MapData.h"

namespace {

using nlohmann::ordered_json;

// A level number is a plain positive integer; anything else is a file path.
bool ParseLevelNumber(const std::string& arg, int& level) {
    if (arg.empty() || arg.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), level);
    return ec == std::errc{} && end == arg.data() + arg.size() && level > 0;
}

// Fills are floats; print them as their shortest decimal ("0.3", not the
// double nearest to the float 0.3).
double ShortestDecimal(float f) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, res.ptr, d);
    return d;
}

ordered_json ToJson(const MapData& md) {
    ordered_json out;
    out["targets"] = md.targets;
    out["moves"] = md.moves;
    out["mapSizeY"] = md.mapSizeY;
    out["bombFill"] = ShortestDecimal(md.bombFill);
    out["horzFill"] = ShortestDecimal(md.horzFill);
    out["snakeFill"] = ShortestDecimal(md.snakeFill);
    out["fireFill"] = ShortestDecimal(md.fireFill);
    out["forcedFirstBubble"] = md.forcedFirstBubble;
    out["forcedSecondBubble"] = md.forcedSecondBubble;
    out["target"] = md.target;
    out["bubbleData"] = md.bubbleData;
    out["canon"] = md.canon;
    out["randomlist"] = md.randomlist;
    out["gift"] = md.gift;
    return out;
}

int Run(CommandContext& ctx) {
    if (ctx.args.size() != 1) {
        std::fprintf(stderr, "usage: bubble-lanterns level-info N|PATH\n");
        return 2;
    }
    const std::string& arg = ctx.args[0];
    MapData md;
    try {
        int level = 0;
        if (ParseLevelNumber(arg, level)) md.LoadData(level);
        else md.LoadFromFile(arg);
    } catch (const LevelDataError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    // Level files may hold any bytes in the gift string; never abort on them.
    const std::string line = ToJson(md).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    std::printf("%s\n", line.c_str());
    return 0;
}

const CommandRegistration kLevelInfo("level-info", "level-info N|PATH   print a level record as one JSON line", Run);

}  // namespace

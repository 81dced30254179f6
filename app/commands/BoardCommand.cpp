// board N|PATH [--seed S]: builds a level's puzzle board without a window
// and prints it as one JSON object, so the grid, the links and the drawn
// random colours of a level can be checked and diffed.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "app/BoardJson.h"
#include "app/CommandRegistry.h"
#include "app/HeadlessBoardHost.h"
#include "board/BubbleBoard.h"
#include "board/BubbleTemplates.h"
#include "board/GlobalData.h"
#include "board/LevelDataError.h"
#include "board/MapData.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {

using nlohmann::ordered_json;

constexpr const char* kUsage = "usage: bubble-lanterns board N|PATH [--seed S]\n";
// A level file given by path is built as this level (four colours for random kinds).
constexpr int kPathLevel = 1;

bool ParsePositive(const std::string& arg, int& level) {
    if (arg.empty() || arg.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), level);
    return ec == std::errc{} && end == arg.data() + arg.size() && level > 0;
}

bool ParseSeed(const std::string& arg, std::uint64_t& seed) {
    if (arg.empty() || arg.find_first_not_of("0123456789") != std::string::npos) return false;
    const auto [end, ec] = std::from_chars(arg.data(), arg.data() + arg.size(), seed);
    return ec == std::errc{} && end == arg.data() + arg.size();
}

int Run(CommandContext& ctx) {
    std::string level;
    std::uint64_t seed = 1;
    for (std::size_t i = 0; i < ctx.args.size(); ++i) {
        const std::string& a = ctx.args[i];
        if (a == "--seed") {
            if (i + 1 >= ctx.args.size() || !ParseSeed(ctx.args[i + 1], seed)) {
                std::fputs(kUsage, stderr);
                return 2;
            }
            ++i;
        } else if (level.empty()) {
            level = a;
        } else {
            std::fputs(kUsage, stderr);
            return 2;
        }
    }
    if (level.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // Seeded before the level loads: the loader draws replaced forced colours.
    engine::Random::Seed(seed);
    int number = 0;
    try {
        if (ParsePositive(level, number)) {
            MapData md;
            md.LoadData(number);
            GlobalData::PreloadedMapData.insert_or_assign(number, std::move(md));
        } else {
            number = kPathLevel;
            GlobalData::LoadSingleLevel(level, number);
        }
    } catch (const LevelDataError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    GlobalData::SetCurrentLevel(number);
    // What the board says while it builds (unknown kinds, skipped entries)
    // goes to stderr; stdout stays one JSON object.
    engine::Log::SetEcho(true);

    engine::World world;
    HeadlessBoardHost& host = HeadlessBoardHost::CreateScene(world);

    auto* board = dynamic_cast<BubbleBoard*>(host.StartLevel());
    if (!board || !board->isDoneLoading()) {
        std::fprintf(stderr, "level %s: no board was built\n", level.c_str());
        return 1;
    }
    const std::string line = BoardJson::ToJson(*board).dump(-1, ' ', false, ordered_json::error_handler_t::replace);
    std::printf("%s\n", line.c_str());
    return 0;
}

const CommandRegistration kBoard("board", "board N|PATH [--seed S]   build a level's board and print it as JSON", Run);

}  // namespace

/*
 * Maps bot models to and from their names and builds the planner for a run, where an expert is a
 * human planner with a chosen hand or, for the last way, a ShotPlanner.
 */
#include "app/bot/BotPlanner.h"

#include "app/bot/HumanPlanner.h"
#include "app/bot/ShotPlanner.h"

std::string_view ModelName(BotModel model) { return model == BotModel::Human ? "human" : "expert"; }

std::optional<BotModel> ModelNamed(std::string_view name) {
    if (name == "human") return BotModel::Human;
    if (name == "expert") return BotModel::Expert;
    return std::nullopt;
}

namespace {
// A hand of its own for every level and seed.
std::uint64_t Hand(std::uint64_t seed, int level) { return seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(level); }
}  // namespace

std::unique_ptr<BotPlanner> BotPlanner::Make(BotModel model, std::uint64_t seed, int level) {
    if (model == BotModel::Expert) return MakeExpert(kExpertWays - 1, seed, level);
    return std::make_unique<HumanPlanner>(Hand(seed, level));
}

std::unique_ptr<BotPlanner> BotPlanner::MakeExpert(int way, std::uint64_t seed, int level) {
    if (way >= kExpertWays - 1) return std::make_unique<ShotPlanner>();
    HumanPlanner::Settings steady;
    // Way 0 aims without error; of the ways after it, odd ones use 0.5 degrees and even ones 1.0.
    steady.aimError = way == 0 ? 0.0 : way % 2 ? 0.5 : 1.0;
    return std::make_unique<HumanPlanner>(Hand(seed, level) ^ (0xA24BAED4963EE407ull * static_cast<std::uint64_t>(way)), steady);
}

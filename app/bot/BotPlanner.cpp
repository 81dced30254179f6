#include "app/bot/BotPlanner.h"

#include "app/bot/HumanPlanner.h"
#include "app/bot/ShotPlanner.h"

std::string_view ModelName(BotModel model) { return model == BotModel::Human ? "human" : "expert"; }

std::optional<BotModel> ModelNamed(std::string_view name) {
    if (name == "human") return BotModel::Human;
    if (name == "expert") return BotModel::Expert;
    return std::nullopt;
}

std::unique_ptr<BotPlanner> BotPlanner::Make(BotModel model, std::uint64_t seed, int level) {
    if (model == BotModel::Expert) return std::make_unique<ShotPlanner>();
    // A hand of its own for every level and seed.
    return std::make_unique<HumanPlanner>(seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(level));
}

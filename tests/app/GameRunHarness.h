#pragma once
// Plays the whole game in this process (GameRun, as the run command does)
// against a data folder of its own, and keeps every event for the test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/run/GameRun.h"
#include "engine/Resources.h"
#include "tests/app/CliRun.h"
#include "tests/board/TempDataFolder.h"

namespace gamerun {

using Json = nlohmann::ordered_json;

// The script that wins level 1 on seed 1.
inline std::string WinLevel1() { return cli::ReadText(cli::ScriptFixture("win_level_1.txt")); }

struct Played {
    int code = -1;
    std::string failure;
    std::vector<Json> events;

    // Events of one kind, in order.
    std::vector<Json> All(const std::string& kind) const {
        std::vector<Json> out;
        for (const Json& e : events)
            if (e["event"] == kind) out.push_back(e);
        return out;
    }
    // The names of the scenes in the order they started.
    std::vector<std::string> Scenes() const {
        std::vector<std::string> out;
        for (const Json& e : All("scene")) out.push_back(e["name"]);
        return out;
    }
    // The first event of a kind whose field has the value, or null.
    const Json* Find(const std::string& kind, const std::string& field, const Json& value) const {
        for (const Json& e : events)
            if (e["event"] == kind && e.contains(field) && e[field] == value) return &e;
        return nullptr;
    }
    const Json& End() const { return events.back(); }
    // The back-key rules that handled the presses, in order.
    std::vector<std::string> BackRules() const {
        std::vector<std::string> out;
        for (const Json& e : All("back")) out.push_back(e["rule"]);
        return out;
    }
};

inline Played Play(const TempDataFolder& data, const std::string& script, double maxSeconds = 300,
                   std::function<void(engine::World&)> afterStep = {}, const std::string& backend = "none",
                   std::shared_ptr<Velmora::Common::IPlatform> platform = nullptr) {
    RunOptions o;
    o.backend = backend;
    o.platform = std::move(platform);
    o.script = RunScript::Parse(script);
    o.seed = 1;
    o.maxSeconds = maxSeconds;
    o.dataDir = data.path();
    o.contentDir = BL_CONTENT_DIR;
    GameRun run(std::move(o));
    run.afterStep = std::move(afterStep);
    Played p;
    p.code = run.Run([&p](const Json& e) { p.events.push_back(e); });
    p.failure = run.failure();
    return p;
}

}  // namespace gamerun

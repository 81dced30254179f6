#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "app/sim/Simulator.h"

// The events of one in-process simulator run, with lookups by name.
struct SimRun {
    SimResult result;
    std::vector<nlohmann::ordered_json> events;

    std::vector<const nlohmann::ordered_json*> Named(const std::string& name) const {
        std::vector<const nlohmann::ordered_json*> out;
        for (const auto& e : events)
            if (e["event"] == name) out.push_back(&e);
        return out;
    }
    // Index of the first event of that name, or -1.
    int IndexOf(const std::string& name) const {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (events[i]["event"] == name) return static_cast<int>(i);
        return -1;
    }
};

inline SimRun RunSim(SimOptions o) {
    SimRun run;
    run.result = Simulator(std::move(o)).Run([&run](const nlohmann::ordered_json& e) { run.events.push_back(e); });
    return run;
}

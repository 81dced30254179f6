/*
 * Holds an ordered list of named rules and, on a press of Escape, runs the first whose condition
 * holds. The onBack hook then gets that rule's name, or an empty one when none matched.
 */
#include "meta/BackKeyDispatcher.h"

#include <algorithm>
#include <utility>

#include "engine/Input.h"
#include "meta/MetaEvents.h"

void BackKeyDispatcher::AddRule(std::string name, std::function<bool()> when, std::function<void()> then) {
    rules_.push_back({std::move(name), std::move(when), std::move(then)});
}

void BackKeyDispatcher::InsertRuleBefore(const std::string& before, std::string name, std::function<bool()> when,
                                         std::function<void()> then) {
    const auto at = std::find_if(rules_.begin(), rules_.end(), [&](const Rule& r) { return r.name == before; });
    rules_.insert(at, {std::move(name), std::move(when), std::move(then)});
}

std::string BackKeyDispatcher::Dispatch() {
    for (const Rule& r : rules_) {
        if (r.when && !r.when()) continue;
        // Copied: the action may change the rules.
        const Rule rule = r;
        if (rule.then) rule.then();
        // Told after the action has run, with the name from the copy, since r may be gone by then.
        if (auto& back = MetaEvents::Current().onBack) back(rule.name);
        return rule.name;
    }
    if (auto& back = MetaEvents::Current().onBack) back("");
    return {};
}

void BackKeyDispatcher::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape)) Dispatch();
}

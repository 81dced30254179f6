#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

// The one place a scene handles the back key (Escape on the desktop). Its
// rules are tried in the order they were added and the first whose
// condition holds handles the press; nothing else in the scene reads the
// key, so a press is handled once. A rule without a condition always
// matches. Other parts (the shop) can put their rules in front.
class BackKeyDispatcher : public engine::Component {
public:
    struct Rule {
        std::string name;
        std::function<bool()> when;  // empty: always
        std::function<void()> then;
    };

    void AddRule(std::string name, std::function<bool()> when, std::function<void()> then);
    // Before the rule of that name (at the end when there is none).
    void InsertRuleBefore(const std::string& before, std::string name, std::function<bool()> when,
                          std::function<void()> then);
    const std::vector<Rule>& rules() const { return rules_; }

    // Runs the first rule that matches; answers its name, "" when none did.
    std::string Dispatch();
    void Update() override;

private:
    std::vector<Rule> rules_;
};

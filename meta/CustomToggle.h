#pragma once
#include "engine/Component.h"
#include "engine/Event.h"

namespace engine {
class GameObject;
}

// An on/off switch drawn as two groups, one shown for each state. A tap
// (the Button on the same object) flips it and tells toggleDelegate;
// SetToggle shows a state without telling anyone.
class CustomToggle : public engine::Component {
public:
    engine::Event<bool> toggleDelegate;
    bool toggleState = true;
    engine::GameObject* OnGroup = nullptr;
    engine::GameObject* OffGroup = nullptr;

    void Toggle();
    void SetToggle(bool enable);

private:
    void ShowGroups();
};

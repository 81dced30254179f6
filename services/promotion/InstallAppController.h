#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"

namespace engine {
class Transform;
}

namespace Korb {

class InstallAppItem;

// The install-an-app list: the first time its panel shows, one item for each
// app whose install still pays coins, in the promotion's order, a row each.
// Later showings keep the list as it was.
class InstallAppController : public engine::Component {
public:
    static constexpr float ROW = 88;

    // --- scene references ---
    engine::Transform* listParent = nullptr;
    engine::Template itemTemplate;
    // While set, the panel closes itself once this answers false (the
    // popup it was opened over has gone).
    std::function<bool()> stayOpen;

    void OnEnable() override;
    void Update() override;
    const std::vector<InstallAppItem*>& items() const { return items_; }

private:
    bool built_ = false;
    std::vector<InstallAppItem*> items_;
};

}  // namespace Korb

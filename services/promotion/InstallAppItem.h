#pragma once
#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "services/promotion/PromotionData.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Korb {

// One app of the install-an-app list: its icon, name, description and
// coins, and "Get", which opens the app's page and pays its coins once.
class InstallAppItem : public engine::Component {
public:
    // --- template references ---
    engine::Text* nameText = nullptr;
    engine::Text* descriptionText = nullptr;
    engine::Text* coinText = nullptr;
    engine::Image* icon = nullptr;
    engine::GameObject* loading = nullptr;
    engine::Button* getButton = nullptr;

    void Set(const InstallItem& entry);
    // "Get": the app's page, and its coins the first time.
    void InstallNow();
    void OnEnable() override;
    void OnDestroy() override;

    const InstallItem& entry() const { return entry_; }
    // An icon address worth fetching: a "." after its first three characters.
    static bool IsIconAddress(std::string_view url);

private:
    void LoadIcon();
    InstallItem entry_;
    bool hasEntry_ = false;
    std::shared_ptr<InstallAppItem*> guard_;
};

}  // namespace Korb

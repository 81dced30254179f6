#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "services/promotion/PromotionData.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Korb {

// One entry of the more-apps grid: the app's picture, its title (cut at 15
// characters), its description (cut at 60), a star for each whole star of
// its rating, and a tap that opens the app's page.
class Item : public engine::Component {
public:
    static constexpr std::size_t TITLE_LIMIT = 15;
    static constexpr std::size_t DESCRIPTION_LIMIT = 60;
    static constexpr float STAR_STEP = 15;  // pixels between two stars

    // --- template references ---
    engine::Text* title = nullptr;
    engine::Text* description = nullptr;
    engine::GameObject* star = nullptr;  // the first star; the others are its copies
    engine::Image* thumbnail = nullptr;
    engine::GameObject* loading = nullptr;
    bool landscape = false;

    void Set(const MoreVo& app);
    void Click();
    void OnDestroy() override;

    const MoreVo& app() const { return app_; }
    int stars() const { return stars_; }

private:
    MoreVo app_;
    int stars_ = 0;
    std::vector<engine::GameObject*> copies_;
    std::shared_ptr<Item*> guard_;
};

}  // namespace Korb

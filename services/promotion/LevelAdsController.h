#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/Component.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace Korb {

// The level promotion panel of the map: a button that opens a pop-up with
// the promoted app's picture and a download button. The button shows only
// once the picture is here (downloaded or from the cache), so a picture that
// cannot be had never leaves an empty pop-up behind it.
class LevelAdsController : public engine::Component {
public:
    static inline bool isPopupLevelAds = false;

    // --- scene references (set by the scene builder) ---
    engine::GameObject* levelAdsButton = nullptr;  // hidden until the picture is here
    engine::GameObject* popup = nullptr;
    engine::GameObject* loading = nullptr;
    engine::Image* image = nullptr;  // shows the picture
    engine::GameObject* downloadButton = nullptr;

    void Start() override;
    void OnDestroy() override;

    void PopupLevelAds();
    void ClickDownload();
    void CloseLevelAds();

    // Only an address ending in a dot and three characters (".png", ".jpg")
    // is fetched.
    static bool IsPictureAddress(std::string_view url);

private:
    void Loaded(const std::string& sprite);
    std::string sprite_;
    std::shared_ptr<LevelAdsController*> guard_;  // emptied when this goes
};

}  // namespace Korb

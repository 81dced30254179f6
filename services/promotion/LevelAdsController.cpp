/*
 * Fetches the level ad's picture and lets its pop-up open only once a sprite has arrived. Start
 * requests the picture through korbLib's image loader, Loaded stores the sprite and reveals the
 * button, and from then on the button and the pop-up take turns on screen. sprite_ links these
 * steps: while it is empty the pop-up does not open, and closing does not bring the button back.
 */
#include "services/promotion/LevelAdsController.h"

#include <memory>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "services/promotion/KorbLib.h"
#include "services/promotion/PromotionImages.h"

namespace Korb {
namespace {
void Show(engine::GameObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

bool LevelAdsController::IsPictureAddress(std::string_view url) {
    // For "a.png" the last dot is at 1 and the size is 5, so 5 - 1 - 1 = 3 passes; "a.jpeg" leaves
    // 4 and fails.
    const auto dot = url.rfind('.');
    return dot != std::string_view::npos && url.size() - dot - 1 == 3;
}

void LevelAdsController::Start() {
    KorbLib* korb = KorbLib::korbLib;
    if (!korb || !KorbLib::IsInternetConnection()) return;
    const LevelAds& ad = korb->dataInfo.levelAds;
    Show(levelAdsButton, false);
    if (ad.url.empty() || ad.image.empty() || !IsPictureAddress(ad.image)) return;
    // The callback may come after this panel is gone (a download ends after
    // the scene changed): it checks first.
    auto alive = std::make_shared<LevelAdsController*>(this);
    korb->images().Request(ad.image, [this, alive](const std::string& sprite) {
        if (*alive) Loaded(sprite);
    });
    guard_ = alive;
}

void LevelAdsController::OnDestroy() {
    // The pending callback shares this pointer, so clearing it stops a late picture from reaching
    // the destroyed panel.
    if (guard_) *guard_ = nullptr;
    // The flag is static and would otherwise stay true into the next scene.
    isPopupLevelAds = false;
}

void LevelAdsController::Loaded(const std::string& sprite) {
    sprite_ = sprite;
    if (sprite.empty()) return;  // logged by the download; the panel stays hidden
    if (!isPopupLevelAds) Show(levelAdsButton, true);
    if (image) image->sprite = sprite;
}

void LevelAdsController::PopupLevelAds() {
    if (!image || sprite_.empty()) return;
    isPopupLevelAds = true;
    Show(popup, true);
    Show(loading, false);
    Show(downloadButton, true);
    image->sprite = sprite_;
    Show(levelAdsButton, false);
    if (KorbLib* korb = KorbLib::korbLib) korb->LogScreen("Level Ad Screen");
}

void LevelAdsController::ClickDownload() {
    if (KorbLib* korb = KorbLib::korbLib) {
        engine::Application::OpenURL(korb->dataInfo.levelAds.url);
        CloseLevelAds();
        korb->SendEvent("Click Level Ad", "Advertisment", "Download");
    }
}

void LevelAdsController::CloseLevelAds() {
    Show(popup, false);
    Show(levelAdsButton, !sprite_.empty());
    isPopupLevelAds = false;
}

}  // namespace Korb

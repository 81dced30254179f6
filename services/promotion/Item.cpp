/*
 * Fills one entry of the more-apps grid and opens its page on a tap. Set writes the shortened
 * texts, rebuilds the stars and requests the picture, whose callback later replaces the loading
 * marker with the sprite. Click uses the entry that Set kept.
 */
#include "services/promotion/Item.h"

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "services/promotion/KorbLib.h"
#include "services/promotion/PromotionImages.h"
#include "services/promotion/PromotionText.h"

namespace Korb {

void Item::Set(const MoreVo& app) {
    app_ = app;
    if (title) title->text = PromotionText::Cut(app.title, TITLE_LIMIT);
    if (description) description->text = PromotionText::Cut(app.description, DESCRIPTION_LIMIT);

    stars_ = PromotionText::StarCount(app.star);
    // Set may run again with another rating, so the earlier copies go first; the template's own
    // star is only shown or hidden.
    for (engine::GameObject* c : copies_) world().Destroy(c);
    copies_.clear();
    if (star) {
        star->SetActive(stars_ > 0);
        auto* rect = star->GetComponent<engine::RectTransform>();
        // The template's star counts as the first: a rating of 4 makes three copies, shifted 15,
        // 30 and 45 pixels, along y in landscape and along x otherwise.
        for (int k = 1; k < stars_ && rect; ++k) {
            engine::GameObject* copy = world().Instantiate(*star, {}, {}, star->transform().parent());
            if (!copy) break;
            const engine::Vector2 at = rect->anchoredPosition();
            const float shift = STAR_STEP * static_cast<float>(k);
            copy->GetComponent<engine::RectTransform>()->setAnchoredPosition(
                landscape ? engine::Vector2{at.x, at.y + shift} : engine::Vector2{at.x + shift, at.y});
            copies_.push_back(copy);
        }
    }

    // Shown before the checks below, so an entry without a picture address keeps the marker.
    if (loading) loading->SetActive(true);
    KorbLib* korb = KorbLib::korbLib;
    if (!korb || app.thumbnailUrl.empty() || !thumbnail) return;
    guard_ = std::make_shared<Item*>(this);
    korb->images().Request(app.thumbnailUrl, [guard = guard_](const std::string& sprite) {
        Item* self = *guard;
        if (!self || sprite.empty()) return;  // a failed picture keeps its loading marker
        self->thumbnail->sprite = sprite;
        self->thumbnail->gameObject().SetActive(true);
        if (self->loading) self->loading->SetActive(false);
    });
}

void Item::Click() {
    if (!app_.appUrl.empty()) engine::Application::OpenURL(app_.appUrl);
    // Sent even when the entry has no page to open.
    if (KorbLib* korb = KorbLib::korbLib) korb->SendEvent("More App Click", "More App", "Download");
}

void Item::OnDestroy() {
    if (guard_) *guard_ = nullptr;
}

}  // namespace Korb

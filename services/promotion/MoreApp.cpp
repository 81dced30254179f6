/*
 * Builds, scrolls and clears the more-apps grid. ShowMoreApp empties the old grid, rewinds the
 * scroll, sizes the content and starts Fill, which adds one item a frame. Scroll and the drag in
 * Update both change scrolled_, and Place turns it into the content's position, so a change of
 * scrolled_ needs a Place after it.
 */
#include "services/promotion/MoreApp.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "services/promotion/Item.h"
#include "services/promotion/KorbLib.h"
#include "services/promotion/PromotionImages.h"

namespace Korb {
namespace {
constexpr float kContentMargin = 10;
constexpr float kReferenceHeight = 800;  // canvas units of the screen's height
}  // namespace

// Two entries share a row and an odd one takes its own: 9 entries make 4 + 1 = 5 rows, or 1475
// units. Fewer than 8 count as 8, or 1180 units.
float MoreApp::ContentSize(int entries) {
    const int n = std::max(entries, MIN_ENTRIES);
    return static_cast<float>(n / 2 + n % 2) * ROW;
}

float MoreApp::MaxScroll() const {
    const KorbLib* korb = KorbLib::korbLib;
    // At the minimum size and the default view length this gives 1180 + 10 - 660 = 530.
    const float size = ContentSize(korb ? static_cast<int>(korb->MoreApp.size()) : 0) + kContentMargin;
    return std::max(0.0f, size - viewLength);
}

void MoreApp::ShowMoreApp() {
    HideMoreApp();
    scrolled_ = 0;
    Place();
    filling_ = true;
    StartRoutine(Fill());
}

void MoreApp::Place() {
    if (!content) return;
    const KorbLib* korb = KorbLib::korbLib;
    const float size = ContentSize(korb ? static_cast<int>(korb->MoreApp.size()) : 0);
    const engine::Vector2 across = content->sizeDelta();
    if (landscape) {
        content->setSizeDelta({size - HEADER, across.y});
        content->setAnchoredPosition({size * 0.5f - scrolled_, content->anchoredPosition().y});
    } else {
        content->setSizeDelta({across.x, size + kContentMargin});
        // At 1180 units and no scroll, y is -590 - 140 = -730; a scroll of 100 makes it -630,
        // which moves the content up.
        content->setAnchoredPosition({content->anchoredPosition().x, -size * 0.5f - HEADER + scrolled_});
    }
}

engine::Routine MoreApp::Fill() {
    const KorbLib* korb = KorbLib::korbLib;
    // A copy, because the fill spans many frames and KorbLib::Apply may replace the list
    // meanwhile.
    const std::vector<MoreVo> apps = korb ? korb->MoreApp : std::vector<MoreVo>{};
    const float size = ContentSize(static_cast<int>(apps.size()));
    for (std::size_t i = 0; i < apps.size(); ++i) {
        const int column = static_cast<int>(i % 2);
        engine::GameObject* o = content ? world().Instantiate(itemTemplates[column], &content->transform()) : nullptr;
        Item* item = o ? o->GetComponent<Item>() : nullptr;
        if (!item) break;
        // Rows from the content's top (portrait) or left edge (landscape).
        const float along = static_cast<float>(i / 2) * ROW + ROW * 0.5f;
        // With 1180 units in portrait, the first row sits at 590 - 147.5 = 442.5 and the second at
        // 147.5.
        if (auto* rect = o->GetComponent<engine::RectTransform>())
            rect->setAnchoredPosition(landscape ? engine::Vector2{along - size * 0.5f, -columnX[column]}
                                                : engine::Vector2{columnX[column], size * 0.5f - along});
        item->landscape = landscape;
        item->Set(apps[i]);
        items_.push_back(item);
        co_await engine::NextFrame{};
    }
    filling_ = false;
}

void MoreApp::HideMoreApp() {
    // Stopped first, so that no running fill adds items after the list is cleared.
    StopAllRoutines();
    filling_ = false;
    KorbLib* korb = KorbLib::korbLib;
    for (Item* item : items_) {
        if (korb && !item->app().thumbnailUrl.empty()) korb->images().Release(item->app().thumbnailUrl);
        world().Destroy(&item->gameObject());
    }
    items_.clear();
}

void MoreApp::Scroll(float pixels) {
    scrolled_ = std::clamp(scrolled_ + pixels, 0.0f, MaxScroll());
    Place();
}

void MoreApp::Update() {
    const engine::InputState& in = world().input();
    // The drag is scaled to canvas units: on a screen 1600 pixels high, 100 pixels move the
    // content 50 units. The fallback keeps the division away from zero.
    const float height = world().screenSize().y > 0 ? world().screenSize().y : kReferenceHeight;
    const float along = landscape ? in.mousePosition().x : in.mousePosition().y;
    if (in.mouseDown(0)) {
        dragging_ = true;
        dragStartY_ = along;
        scrollAtDragStart_ = scrolled_;
    } else if (in.mouseHeld(0) && dragging_) {
        // Screen pixels grow downward: a finger moving up brings the lower rows up.
        const float moved = (dragStartY_ - along) * kReferenceHeight / height;
        scrolled_ = std::clamp(scrollAtDragStart_ + (landscape ? -moved : moved), 0.0f, MaxScroll());
        Place();
    } else if (in.mouseUp(0)) {
        dragging_ = false;
    }
}

}  // namespace Korb

#pragma once
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"

namespace engine {
class GameObject;
class RectTransform;
}  // namespace engine

namespace Korb {

class Item;

// The more-apps grid: the promotion's other apps in two columns of rows
// ROW pixels apart, made one entry a frame from two item templates (the
// first column's and the second's), in a content rectangle sized for at
// least MIN_ENTRIES entries. The content scrolls along the rows by drag and
// by the arrow keys.
class MoreApp : public engine::Component {
public:
    static constexpr float ROW = 295;
    static constexpr int MIN_ENTRIES = 8;
    static constexpr float HEADER = 140;  // the content starts this far from the top

    // --- scene references ---
    engine::RectTransform* content = nullptr;
    engine::Template itemTemplates[2];
    float columnX[2] = {-117, 117};  // where each column's items sit across
    bool landscape = false;

    // The content's length along the scroll axis for n entries.
    static float ContentSize(int entries);

    void ShowMoreApp();
    void HideMoreApp();
    const std::vector<Item*>& items() const { return items_; }
    bool filling() const { return filling_; }

    // Scrolls the content by that many pixels, within its ends.
    void Scroll(float pixels);
    float scrolled() const { return scrolled_; }
    float MaxScroll() const;
    float viewLength = 660;  // how much of the content shows at once

    void Update() override;

private:
    engine::Routine Fill();
    void Place();
    std::vector<Item*> items_;
    bool filling_ = false;
    float scrolled_ = 0;
    float dragStartY_ = 0;
    float scrollAtDragStart_ = 0;
    bool dragging_ = false;
};

}  // namespace Korb

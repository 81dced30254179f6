/*
 * Shows a failed save's message on the scene's Canvas. The first call builds a strip with a text
 * child; later calls find the strip by name and only change its text. A world without a Canvas
 * gets no notice.
 */
#include "app/view/SaveNotice.h"

#include "app/scenes/GameSceneLayout.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace {
constexpr float kHeight = 84;
constexpr int kFontSize = 15;
}  // namespace

void SaveNotice::Show(engine::World& world, const std::string& message) {
    engine::GameObject* canvas = world.Find("Canvas");
    if (!canvas) return;
    engine::GameObject* notice = world.Find(kObjectName);
    if (!notice) {
        using L = GameSceneLayout;
        notice = &world.CreateObject(kObjectName, &canvas->transform());
        auto& rect = notice->AddComponent<engine::RectTransform>();
        rect.setSizeDelta({L::kReferenceScreen.x, kHeight});
        // Half the reference height less half the strip's 84 puts its centre 42 units below the
        // top edge, so the strip ends flush with it.
        rect.setAnchoredPosition({0, L::kReferenceScreen.y / 2 - kHeight / 2});
        auto& backing = notice->AddComponent<engine::Image>();
        backing.color = {0.45f, 0.05f, 0.05f, 0.9f};
        // Neither the backing nor the text is a raycast target, so the notice does not catch taps.
        backing.raycastTarget = false;
        engine::GameObject& line = world.CreateObject("SaveNoticeText", &notice->transform());
        auto& lineRect = line.AddComponent<engine::RectTransform>();
        lineRect.setSizeDelta({L::kReferenceScreen.x - 16, kHeight});
        auto& text = line.AddComponent<engine::Text>();
        text.fontSize = kFontSize;
        text.alignment = engine::TextAnchor::MiddleCenter;
        text.raycastTarget = false;
    }
    notice->SetActive(true);
    // New and reused notices both get their text here, through the first child, so the text line
    // must stay child 0.
    if (engine::Transform* child = notice->transform().GetChild(0))
        if (auto* text = child->gameObject().GetComponent<engine::Text>())
            text->text = "Progress not saved: " + message;
}

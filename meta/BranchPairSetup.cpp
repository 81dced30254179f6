/*
 * Fills the scrolling level map. LoadMap turns the camera's height into a section, _StartSetupMap
 * decides whether the window must move and stores it in minMap and maxMap, and _StartLoad reads it
 * back to place the panels and set up their buttons. SetLastPos stands apart from that path and
 * places single panels to read where the visit's important buttons are. Sections six apart share a
 * panel, so a button's position holds only until its panel is placed for another section.
 */
#include "meta/BranchPairSetup.h"

#include <cmath>

#include "board/LevelProgress.h"
#include "board/PlayerPrefs.h"
#include "engine/Animation.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/World.h"
#include "meta/LevelSelectController.h"
#include "meta/MetaEvents.h"
#include "meta/SelectLevel.h"
#include "play/SceneObjects.h"

using engine::GameObject;
using Utilities::PlayerPrefs;

namespace {
// The cloud cover's timings: in, the load, a moment, out.
constexpr float kCloudIn = 0.45f;
constexpr float kLoadSettle = 0.2f;
constexpr float kCloudHold = 0.4f;
constexpr float kCloudOut = 0.4f;

void Anchor(GameObject* o, engine::Vector2 at) {
    if (auto* rect = o ? o->GetComponent<engine::RectTransform>() : nullptr) rect->setAnchoredPosition(at);
}
}  // namespace

// The inverse of LevelAt for ids from 1. Level 8 gives i = 7, so section 1, child 0; level 300
// gives i = 299, so section 42, child 5.
BranchPairSetup::Place BranchPairSetup::PlaceOf(int id) {
    if (id < 8) return {0, id - 1};
    const int i = id - 1;
    return {i / kButtonsPerSection, i % kButtonsPerSection};
}

int BranchPairSetup::LevelAt(int section, int child) {
    return section == 0 ? child + 1 : kButtonsPerSection * section + 1 + child;
}

// Undoes the canvas scale, shifts by the screen's shape and rounds up. With both scales at 1, a
// height of 1000 gives 800 / 800 = 1, and 1001 already gives 2.
int BranchPairSetup::SectionAt(float cameraY, float canvasScale, float percentScale) {
    const float s = canvasScale != 0 ? canvasScale : 1;
    return static_cast<int>(std::ceil((cameraY / s + (percentScale - 1) * -400.0f - 200.0f) / kSectionHeight));
}

void BranchPairSetup::ResetAllValue() {
    LevelSelectController::StarCounter = 0;
    LevelSelectController::FinishedSetup = false;
    BtnCounter = 0;
    LoadCounter = 0;
    allAvailableButtonViewed = false;
}

GameObject* BranchPairSetup::SectionRoot(int section) const {
    if (section == 0) return FirstMap;
    if (section < 1 || section > MAXFULLMAP) return nullptr;
    return MapList[static_cast<std::size_t>(PanelOf(section))];
}

void BranchPairSetup::PlacePanel(int section) {
    Anchor(SectionRoot(section), {0, kSectionHeight * static_cast<float>(section)});
}

GameObject* BranchPairSetup::ButtonOf(int section, int child) const {
    GameObject* root = SectionRoot(section);
    if (!root) return nullptr;
    // A panel holds its picture first; the level buttons follow it in order.
    int seen = 0;
    // Only children with a SelectLevel raise seen, so child counts buttons, not transforms.
    for (engine::Transform* t : root->transform().children())
        if (t->gameObject().GetComponent<SelectLevel>() && seen++ == child) return &t->gameObject();
    return nullptr;
}

GameObject* BranchPairSetup::GetButtonObject(int id, bool checkPos) {
    if (id < 1 || id > MAXLEVEL) return nullptr;
    const Place p = PlaceOf(id);
    if (checkPos && id >= 8) PlacePanel(p.section);
    GameObject* button = ButtonOf(p.section, p.child);
    if (SelectLevel* s = button ? button->GetComponent<SelectLevel>() : nullptr) s->ID = id;
    return button;
}

SelectLevel* BranchPairSetup::GetSelectLevel(int id, bool checkPos) {
    GameObject* b = GetButtonObject(id, checkPos);
    return b ? b->GetComponent<SelectLevel>() : nullptr;
}

void BranchPairSetup::SetLastPos() {
    using C = LevelSelectController;
    int highest = 1;
    int stars = 0;
    // A locked level does not end the scan, so highest is the greatest unlocked id even with gaps
    // below it.
    for (int i = 1; i <= MAXLEVEL; ++i) {
        const bool unlocked = PlayerPrefs::GetBool(LevelProgress::UnlockedKey(i), false) || i == 1;
        if (!unlocked) continue;
        highest = i;
        // Counted here, once per visit: buttons filled again while the
        // player scrolls add nothing.
        stars += PlayerPrefs::GetInt(LevelProgress::StarKey(i), 0);
    }
    C::StarCounter = stars;
    C::needUpdateStarCounterDisplay = true;
    if (auto& onStars = MetaEvents::Current().onStars) onStars(stars);

    if (SelectLevel* last = GetSelectLevel(C::LastVisit, true)) {
        last->SetIcon(CurrentIcon[1]);
        C::LastVisitLoc = last->transform().position();
    }
    // Each position is read right after its lookup, because the next one may move the same panel:
    // levels 8 and 50 (sections 1 and 7) both use panel 0.
    if (C::NewUnlockedLevel != -1) {
        if (GameObject* before = GetButtonObject(C::NewUnlockedLevel - 1, true)) C::LastButtonPos = before->transform().position();
        if (GameObject* unlocked = GetButtonObject(C::NewUnlockedLevel, true)) C::newButtonPos = unlocked->transform().position();
        C::newButtonID = C::NewUnlockedLevel;
    }
    // Kept as a pointer, so it is looked up after the others: no later step here moves its panel.
    C::HighestButton = GetButtonObject(highest, true);
    Anchor(CloudTop, kCloudTopPosition);
    for (int id = 1; id < 8; ++id)
        if (SelectLevel* s = GetSelectLevel(id, false)) {
            s->SetLevel(id);
            s->SetIcon(CurrentIcon[1]);
            s->gameObject().SetActive(true);
        }
}

void BranchPairSetup::LoadMap(bool needCheckFadein) {
    const engine::Camera* camera = controller ? controller->camera : nullptr;
    const float y = camera ? camera->transform().position().y : 0;
    const float scale = controller && controller->MapCanvas ? controller->MapCanvas->localScale().x : 1;
    _StartSetupMap(SectionAt(y, scale, controller ? controller->percentScale : 1), needCheckFadein);
}

void BranchPairSetup::_StartSetupMap(int c, bool needCheckFadein) {
    // A window of 7 to 12 stays for c = 9 or 10; reaching 8 or 11 moves it while one populated
    // section still lies beyond.
    if (minMap + 1 < c && c < maxMap - 1 && !needCheckFadein) return;
    const int oldMax = maxMap;
    maxMap = c + 2;
    minMap = c - 3;
    const bool atAnEnd = c - 3 <= 1 || c + 2 >= MAXFULLMAP;
    // needReload is false once an end window is loaded, so moves near that end start no further
    // load. A window away from the ends sets it again.
    if (atAnEnd && !needReload) return;
    needReload = true;
    // Near an end the window is clamped to six real sections: c = 3 would give 0 to 5 and becomes
    // 1 to 6; c = 41 would give 38 to 43 and becomes 37 to 42.
    if (c - 3 <= 1) {
        minMap = 1;
        maxMap = kPanels;
        needReload = false;
    } else if (c + 2 >= MAXFULLMAP) {
        minMap = MAXFULLMAP - kPanels + 1;
        maxMap = MAXFULLMAP;
        needReload = false;
    }
    StartRoutine(_StartLoad(needCheckFadein, maxMap >= oldMax));
}

engine::Routine BranchPairSetup::_StartLoad(bool needCheckFadein, bool isUp) {
    using C = LevelSelectController;
    C::FinishedSetup = false;
    if (!needCheckFadein && CloudWaitLoading) {
        CloudWaitLoading->SetActive(true);
        sceneobjects::PlayAnimation(CloudWaitLoading, isUp ? "CloudTopIn" : "CloudBotIn");
        co_await engine::WaitForSeconds{kCloudIn};
    }
    // Six consecutive sections fall on six different panels, so none is filled twice. The loop has
    // no wait, so the whole window changes in one step.
    for (int m = minMap; m <= maxMap; ++m) {
        PlacePanel(m);
        for (int k = 0; k < kButtonsPerSection; ++k) {
            GameObject* button = ButtonOf(m, k);
            SelectLevel* s = button ? button->GetComponent<SelectLevel>() : nullptr;
            if (!s) continue;
            const int id = LevelAt(m, k);
            if (id > MAXLEVEL) {
                button->SetActive(false);
                continue;
            }
            s->SetLevel(id);
            // Needed for a recycled button that was hidden for an id above MAXLEVEL.
            button->SetActive(true);
            s->SetIcon(CurrentIcon[id == C::CurrentID ? 0 : 1]);
            ++BtnCounter;
        }
    }
    ++LoadCounter;
    co_await engine::WaitForSeconds{kLoadSettle};
    C::FinishedSetup = true;
    if (needCheckFadein) {
        C::needPlayFadeIn = true;
        co_return;
    }
    co_await engine::WaitForSeconds{kCloudHold};
    if (CloudWaitLoading) sceneobjects::PlayAnimation(CloudWaitLoading, isUp ? "CloudTopOut" : "CloudBotOut");
    co_await engine::WaitForSeconds{kCloudOut};
    if (CloudWaitLoading) CloudWaitLoading->SetActive(false);
}

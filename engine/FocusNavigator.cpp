/*
 * Moves a keyboard focus among the buttons and toggles of the topmost open scope and draws a ring
 * round the focused one. Update reads the keys, lets Follow bring scope_ and focused_ up to date,
 * acts through Move, Next or Press, and ends by placing the ring. Reachable is worked out afresh
 * from the scene each time instead of being stored, so controls that move, close or get covered
 * drop out by themselves. Move, Next and Press call Follow first and can therefore be used without
 * Update.
 */
#include "engine/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/FocusScope.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Toggle.h"
#include "engine/UiPointer.h"
#include "engine/World.h"

namespace engine {
namespace {

// Controls whose centres differ by less than this in height share a row.
constexpr float kRowTolerance = 12;
// A move favours controls straight ahead over ones off to the side.
constexpr float kSidewaysCost = 2;

// When an object has both a Button and a Toggle, the button alone decides; Press looks them up in
// the same order.
bool Takes(const GameObject& o) {
    if (const auto* b = o.GetComponent<Button>()) return b->interactable && b->isActiveAndEnabled();
    if (const auto* t = o.GetComponent<Toggle>()) return t->interactable && t->isActiveAndEnabled();
    return false;
}

void Collect(const GameObject& root, std::vector<GameObject*>& out) {
    if (!root.activeInHierarchy()) return;
    for (Button* b : root.GetComponentsInChildren<Button>()) out.push_back(&b->gameObject());
    // An object with both components was already added as a button, and a second entry would make
    // Next stop on it twice.
    for (Toggle* t : root.GetComponentsInChildren<Toggle>())
        if (!t->GetComponent<Button>()) out.push_back(&t->gameObject());
}

// Every control of the scope, reachable or not.
std::vector<GameObject*> Controls(const FocusScope& scope) {
    std::vector<GameObject*> out;
    Collect(scope.gameObject(), out);
    for (const GameObject* extra : scope.extraRoots)
        if (extra) Collect(*extra, out);
    return out;
}

Vector2 Centre(const GameObject& o) {
    const auto* rect = o.GetComponent<RectTransform>();
    return rect ? rect->ScreenRect().center() : Vector2{};
}

}  // namespace

void FocusNavigator::Awake() {
    World& w = world();
    ringCanvas_ = &w.CreateObject("FocusRing");
    ringCanvas_->AddComponent<Canvas>().sortingOrder = ringCanvasOrder;
    ring_ = &w.CreateObject("Ring", &ringCanvas_->transform());
    ring_->AddComponent<RectTransform>();
    // Bars rather than a stretched picture: the ring stays as thin round a
    // wide button as round a small icon.
    for (GameObject*& bar : bars_) {
        bar = &w.CreateObject("Bar", &ring_->transform());
        bar->AddComponent<RectTransform>();
        auto& image = bar->AddComponent<Image>();
        image.color = ringColor;
        // The bars must not catch the pointer, since they are drawn in front of the controls.
        image.raycastTarget = false;
    }
    ring_->SetActive(false);
}

void FocusNavigator::OnDestroy() {
    // The ring's canvas is created without a parent, so it does not go with this component's
    // object and has to be destroyed here.
    if (ringCanvas_ && !ringCanvas_->destroyed()) world().Destroy(ringCanvas_);
}

FocusScope* FocusNavigator::OpenScope(const World& world) {
    FocusScope* best = nullptr;
    // Scopes come in the order they opened, so >= lets the later one win a tie: with layers 0, 2,
    // 2 the third is chosen.
    for (FocusScope* s : FocusScope::Open(world))
        if (!best || s->layer >= best->layer) best = s;
    return best;
}

std::vector<GameObject*> FocusNavigator::Reachable(const FocusScope& scope) {
    const World& w = scope.world();
    const Vector2 screen = w.screenSize();
    std::vector<GameObject*> out;
    for (GameObject* o : Controls(scope)) {
        // Centre gives a zero point for an object without a RectTransform, so such objects are
        // dropped before their position is used.
        if (!Takes(*o) || !o->GetComponent<RectTransform>()) continue;
        const Vector2 c = Centre(*o);
        if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) continue;
        if (UiPointer::ControlAt(w, c) != o) continue;
        out.push_back(o);
    }
    std::stable_sort(out.begin(), out.end(), [](const GameObject* a, const GameObject* b) {
        const Vector2 ca = Centre(*a), cb = Centre(*b);
        if (std::fabs(ca.y - cb.y) >= kRowTolerance) return ca.y > cb.y;
        return ca.x < cb.x;
    });
    return out;
}

bool FocusNavigator::StillReachable(const GameObject* control) const {
    if (!control || !scope_) return false;
    // Compared before it is followed: the control may have gone with its menu.
    const std::vector<GameObject*> all = Controls(*scope_);
    if (std::find(all.begin(), all.end(), control) == all.end()) return false;
    const std::vector<GameObject*> now = Reachable(*scope_);
    return std::find(now.begin(), now.end(), control) != now.end();
}

// Leaves focused_ either null or pointing at a control that can be reached now; the callers rely
// on this when they dereference it. A change of scope forgets the old focus, and a lost focus
// falls back to firstSelected, or else to the first control in reading order.
void FocusNavigator::Follow() {
    FocusScope* open = OpenScope(world());
    if (open != scope_) {
        scope_ = open;
        focused_ = nullptr;
    }
    if (!scope_ || StillReachable(focused_)) return;
    focused_ = nullptr;
    const std::vector<GameObject*> now = Reachable(*scope_);
    if (now.empty()) return;
    // firstSelected is only compared as a pointer, so a null one simply is not found.
    const auto first = std::find(now.begin(), now.end(), scope_->firstSelected);
    focused_ = first != now.end() ? *first : now.front();
}

void FocusNavigator::Move(Vector2 direction) {
    Follow();
    if (!focused_) return;
    const Vector2 from = Centre(*focused_);
    GameObject* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (GameObject* o : Reachable(*scope_)) {
        if (o == focused_) continue;
        const Vector2 d = Centre(*o) - from;
        const float along = d.x * direction.x + d.y * direction.y;
        // Drops controls that lie behind or level with the focused one along the direction.
        if (along < 1) continue;
        const float sideways = std::fabs(d.x * direction.y - d.y * direction.x);
        // The lowest score wins. Going right from (100, 100), a control at (200, 100) scores 100 +
        // 2 * 0 = 100, while a nearer one at (160, 140) scores 60 + 2 * 40 = 140 and loses. On a
        // tie the first in reading order stays.
        const float score = along + kSidewaysCost * sideways;
        if (score < bestScore) {
            bestScore = score;
            best = o;
        }
    }
    if (best) focused_ = best;
    else if (scope_->onEdge) scope_->onEdge(direction);
}

void FocusNavigator::Next() {
    Follow();
    if (!focused_) return;
    const std::vector<GameObject*> now = Reachable(*scope_);
    const auto it = std::find(now.begin(), now.end(), focused_);
    // The last control wraps round to the first. The list holds at least focused_ after Follow, so
    // front() is valid.
    if (it == now.end() || std::next(it) == now.end()) focused_ = now.front();
    else focused_ = *std::next(it);
}

bool FocusNavigator::Press() {
    Follow();
    if (!focused_) return false;
    if (auto* b = focused_->GetComponent<Button>()) return b->Click();
    if (auto* t = focused_->GetComponent<Toggle>()) return t->Click();
    return false;
}

void FocusNavigator::Update() {
    const InputState& in = world().input();
    if (in.mouseDown(0)) showRing_ = false;
    const bool anyKey = in.keyDown(Key::Up) || in.keyDown(Key::Down) || in.keyDown(Key::Left) || in.keyDown(Key::Right) ||
                        in.keyDown(Key::Tab) || in.keyDown(Key::Return) || in.keyDown(Key::Space) ||
                        in.keyDown(Key::Escape);
    // With the ring hidden, a scope known and no key down, the search is skipped; scope_ and
    // focused_ may then be out of date until the next key, which calls Follow before they are
    // used.
    if (anyKey || showRing_ || !scope_) Follow();
    if (scope_ && anyKey) {
        // The first key shows where the focus is; the next ones move it.
        const bool shown = showRing_;
        showRing_ = true;
        // Enter and Space press even when the ring was hidden until now; only moves wait for a
        // second key. Escape shows the ring and does nothing else here.
        if (in.keyDown(Key::Return) || in.keyDown(Key::Space)) {
            Press();
        } else if (shown) {
            if (in.keyDown(Key::Up)) Move({0, 1});
            else if (in.keyDown(Key::Down)) Move({0, -1});
            else if (in.keyDown(Key::Left)) Move({-1, 0});
            else if (in.keyDown(Key::Right)) Move({1, 0});
            else if (in.keyDown(Key::Tab)) Next();
        }
    }
    // Runs every frame, so the ring keeps up with a control that moves and goes away when a press
    // closes the menu.
    PlaceRing();
}

void FocusNavigator::PlaceRing() {
    if (!ring_) return;
    const bool show = showRing_ && scope_ && focused_ && StillReachable(focused_);
    if (ring_->activeSelf() != show) ring_->SetActive(show);
    if (!show) return;
    const auto* canvas = ringCanvas_->GetComponent<Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1;
    const Vector2 size = canvas ? canvas->size() : world().screenSize();
    const Rect r = focused_->GetComponent<RectTransform>()->ScreenRect();
    // ScreenRect is in screen pixels and the ring in canvas units. At scale 2 with padding 6, a
    // control of 200 by 80 pixels gets a ring of 112 by 52.
    const Vector2 ringSize{r.width / scale + 2 * ringPadding, r.height / scale + 2 * ringPadding};
    // Positions count from the middle of the canvas: at scale 2 on a 960 by 540 canvas, a centre
    // at pixel (1200, 700) becomes (600, 350) - (480, 270) = (120, 80).
    ring_->GetComponent<RectTransform>()->setAnchoredPosition(r.center() / scale - size * 0.5f);
    // Top, bottom, left, right.
    const float t = ringThickness;
    // Each bar is set in by half its thickness so its outer edge meets the ring's: for height 52
    // and thickness 4 the top bar sits at 24 and ends at 26.
    const Vector2 places[4] = {{0, (ringSize.y - t) / 2}, {0, -(ringSize.y - t) / 2}, {-(ringSize.x - t) / 2, 0}, {(ringSize.x - t) / 2, 0}};
    const Vector2 sizes[4] = {{ringSize.x, t}, {ringSize.x, t}, {t, ringSize.y}, {t, ringSize.y}};
    for (int i = 0; i < 4; ++i) {
        auto* bar = bars_[i]->GetComponent<RectTransform>();
        bar->setSizeDelta(sizes[i]);
        bar->setAnchoredPosition(places[i]);
    }
}

}  // namespace engine

#include "play/EffectLayer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/AudioClipManager.h"
#include "board/Bubble.h"
#include "board/BubbleCatalogue.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/ParticleEffect.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "play/FloatingLabel.h"
#include "play/GameSettings.h"

using engine::Vector3;

namespace {

constexpr double kDieDelayStep = 0.05;  // one step of a burst wave
constexpr float kSprayLife = 0.5f;
// Droplets fly in front of the bubbles.
constexpr float kSprayDepth = -3.0f;
// Labels stay inside the screen (canvas units from its centre).
constexpr float kLabelMaxX = 190;
constexpr float kLabelMinY = -250;
constexpr float kLabelMaxY = 280;
constexpr engine::Vector2 kLabelClearance{130, 40};
constexpr engine::Color kBurstLabel{1.0f, 0.86f, 0.32f, 1.0f};
constexpr engine::Color kFallLabel{0.55f, 0.92f, 1.0f, 1.0f};
constexpr float kPi = 3.14159265f;

bool ShowsPop(const engine::Animator* a) {
    return a && (a->IsInState("Burst") || a->IsInState("Break") || a->IsInState("DeathExplose"));
}

}  // namespace

void EffectLayer::Awake() { current = this; }

// The level starts with the player's own volumes.
void EffectLayer::Start() { GameSettings::Load().Apply(); }

void EffectLayer::OnDestroy() {
    if (current == this) current = nullptr;
}

int EffectLayer::GroupLevel(int size, int big) {
    if (size < big) return 0;
    if (size < big * 3 / 2) return 1;
    if (size < big * 2) return 2;
    if (size < big * 3) return 3;
    return 4;
}

engine::Color EffectLayer::ColourOf(int id) {
    // The bubbles' body colours, lifted a little towards white: droplets are
    // small and fly over a dark sky.
    engine::Color c{0.92f, 0.94f, 1.0f, 1};
    switch (id) {
        case 0: c = {0.18f, 0.5f, 0.94f, 1}; break;
        case 1: c = {0.91f, 0.23f, 0.25f, 1}; break;
        case 2: c = {1.0f, 0.78f, 0.1f, 1}; break;
        case 3: c = {0.22f, 0.72f, 0.29f, 1}; break;
        case 4: c = {1.0f, 0.54f, 0.12f, 1}; break;
        case 69: c = {0.59f, 0.31f, 0.88f, 1}; break;
        case 70: c = {1.0f, 0.43f, 0.73f, 1}; break;
        default: return c;
    }
    constexpr float kLift = 0.3f;
    return {c.r + (1 - c.r) * kLift, c.g + (1 - c.g) * kLift, c.b + (1 - c.b) * kLift, 1};
}

void EffectLayer::PlayBursts(const std::vector<Bubble*>& kills) {
    const double now = world().time().time;
    Group g;
    for (const Bubble* b : kills) {
        if (!b) continue;
        // What the bubble's own burst will give, asked now: nothing the
        // points depend on changes before the wave is over.
        g.points += b->CalculatePoint(Vector3::zero(), false, -1);
        g.centre += b->transform().position();
        ++g.size;
    }
    if (g.size == 0) return;
    g.centre = g.centre / static_cast<float>(g.size);
    g.pending = g.size;
    groups_.push_back(g);
    const std::size_t index = groups_.size() - 1;
    for (Bubble* b : kills) {
        if (!b) continue;
        const double burst = now + b->dieDelayCount * kDieDelayStep;
        // A power plays its own visuals through the effect player; the bubble
        // itself does not pop, so its droplets come at its burst.
        const bool animated = b->anim && b->effectID < 1;
        watched_.push_back({b, index, animated ? burst + kPopTimeout : burst, burst, animated,
                            b->subID == BubbleCatalogue::SUBTYPE_KID, ColourOf(b->ID)});
    }
}

void EffectLayer::PlayFalls(const std::vector<Bubble*>& drops) {
    const double now = world().time().time;
    Group g;
    g.fall = true;
    bool kid = false;
    for (Bubble* b : drops) {
        if (!b) continue;
        g.points += b->CalculatePoint(Vector3::zero(), true, -1);
        g.centre += b->transform().position();
        ++g.size;
        kid = kid || b->subID == BubbleCatalogue::SUBTYPE_KID;
        // Sprays where it breaks, at the bottom.
        watched_.push_back({b, groups_.size(), now + kPopTimeout, now, b->anim != nullptr, false, ColourOf(b->ID)});
    }
    if (g.size == 0) return;
    g.centre = g.centre / static_cast<float>(g.size);
    groups_.push_back(g);
    ShowLabel(g);
    const int level = GroupLevel(g.size, kBigDrop);
    // A fallen kid is free at once.
    if (kid) Accent(std::max(level, 2), kShakeKid);
    else if (level > 0) Accent(level, kShakeGroup);
}

bool EffectLayer::Popped(const Watched& w, double now) const {
    if (now < w.earliest) return false;
    if (now >= w.latest || !w.animated) return true;
    const Bubble* b = w.bubble;
    return !b->gameObject().activeInHierarchy() || ShowsPop(b->anim);
}

void EffectLayer::LateUpdate() {
    if (watched_.empty()) return;
    const double now = world().time().time;
    std::vector<Watched> waiting;
    for (const Watched& w : watched_) {
        if (!Popped(w, now)) {
            waiting.push_back(w);
            continue;
        }
        const Vector3 at = w.bubble->transform().position();
        Spray({at.x, at.y, kSprayDepth}, w.colour);
        if (w.kid) Accent(2, kShakeKid);
        Group& g = groups_[w.group];
        if (!g.fall && --g.pending == 0) {
            ShowLabel(g);
            if (const int level = GroupLevel(g.size, kBigGroup); level > 0) Accent(level, kShakeGroup);
        }
    }
    watched_.swap(waiting);
    if (watched_.empty()) groups_.clear();
}

void EffectLayer::Update() {
    if (shakeStart_ >= 0 && world().time().time - shakeStart_ > kShakeSeconds) shakeStart_ = -1;
}

void EffectLayer::Spray(Vector3 at, engine::Color colour) {
    engine::GameObject* o = world().Instantiate(popTemplate, at, Vector3::zero());
    if (!o) return;
    if (auto* sprite = o->GetComponent<engine::SpriteRenderer>()) sprite->color = colour;
    world().Destroy(o, kSprayLife);
}

void EffectLayer::ShowLabel(const Group& g) {
    if (!labelLayer || g.points <= 0) return;
    engine::GameObject* o = world().Instantiate(labelTemplate, labelLayer);
    if (!o) return;
    const Vector3 local = labelLayer->InverseTransformPoint(g.centre);
    engine::Vector2 at{std::clamp(local.x, -kLabelMaxX, kLabelMaxX), std::clamp(local.y, kLabelMinY, kLabelMaxY)};
    // A burst and the drop it causes often show together: the later label
    // steps down out of the way of one still rising there.
    for (int tries = 0; tries < 4; ++tries) {
        bool clear = true;
        for (engine::Transform* child : labelLayer->children()) {
            const auto* other = child->gameObject().GetComponent<FloatingLabel>();
            if (!other || &child->gameObject() == o || other->progress() > 0.8f) continue;
            const Vector3 p = child->localPosition();
            if (std::fabs(p.x - at.x) < kLabelClearance.x && std::fabs(p.y - at.y) < kLabelClearance.y) clear = false;
        }
        if (clear) break;
        at.y -= kLabelClearance.y;
    }
    if (auto* rect = o->GetComponent<engine::RectTransform>()) rect->setAnchoredPosition(at);
    else o->transform().setLocalPosition({at.x, at.y, 0});
    if (auto* text = o->GetComponent<engine::Text>()) {
        text->text = "+" + std::to_string(g.points);
        text->color = g.fall ? kFallLabel : kBurstLabel;
        // Bigger sums stand out more.
        text->fontSize += std::min(10, g.size / 2);
    }
}

void EffectLayer::Accent(int level, float shakePixels) {
    const double now = world().time().time;
    level = std::clamp(level, 1, 4);
    // A kid and its group often ring together: one chord, the brighter.
    const bool ringing = now - lastChord_ < kChordGap && level <= lastChordLevel_;
    AudioClipManager* audio = ringing ? nullptr : AudioClipManager::GetInstance();
    if (!ringing) {
        lastChord_ = now;
        lastChordLevel_ = level;
    }
    if (audio) {
        switch (level) {
            case 1: audio->Combo1(); break;
            case 2: audio->Combo2(); break;
            case 3: audio->Combo3(); break;
            default: audio->Combo4(); break;
        }
    }
    if (GameSettings::Load().reduceMotion) return;
    // A new shake only takes over from a weaker one.
    if (shakeStart_ < 0 || shakePixels >= shakePixels_) {
        shakeStart_ = now;
        shakePixels_ = shakePixels;
    }
}

engine::Vector2 EffectLayer::ShakeOffset() const {
    if (shakeStart_ < 0) return {};
    const float t = static_cast<float>(world().time().time - shakeStart_);
    if (t >= kShakeSeconds) return {};
    const float fade = (1 - t / kShakeSeconds) * (1 - t / kShakeSeconds);
    // Two close, fixed rates: a rattle, not a sway, and the same every time.
    return {shakePixels_ * fade * std::sin(2 * kPi * 23 * t), shakePixels_ * fade * std::sin(2 * kPi * 31 * t + 1.3f)};
}

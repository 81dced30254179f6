#include "app/view/GameArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"
#include "engine/World.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kArtSide = 128;      // bubbles, overlays and accessories
// Slow looks of their own (the lamplighter at rest, a lantern ready to use)
// move this many times a second: smooth for them, and a window at rest
// draws them no more often than that.
constexpr float kAmbientRate = 15;

float AmbientTime(float t) { return std::floor(t * kAmbientRate) / kAmbientRate; }

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
float EaseOut(float t) { return 1 - (1 - t) * (1 - t); }
// Overshoots a little before it settles, as panels do when they pop in.
float EaseOutBack(float t) {
    constexpr float c = 1.70158f;
    const float u = t - 1;
    return 1 + (c + 1) * u * u * u + c * u * u;
}

// The clip each active Animation played last, noted every step (a picture
// may be drawn long after a clip ended, and what a clip leaves on screen once
// it is over counts as long as its object stays active). An object that goes
// inactive starts afresh when it comes back.
struct ClipMemory : engine::WorldSystem {
    std::map<const engine::Animation*, std::string> lastPlayed;
    void AfterLateUpdate(engine::World& world) override {
        std::map<const engine::Animation*, std::string> kept;
        for (const engine::Animation* a : world.FindObjectsOfType<engine::Animation>()) {
            if (a->isPlaying()) kept[a] = a->playingClip();
            else if (auto it = lastPlayed.find(a); it != lastPlayed.end()) kept[a] = std::move(it->second);
        }
        lastPlayed.swap(kept);
    }
};

// A banner or text that pops in, stays and goes.
void Appear(float t, float length, engine::DrawLook& look) {
    const float in = Clamp01(t / 0.25f);
    const float outStart = length - 0.3f;
    look.scale = 0.4f + 0.6f * EaseOutBack(in);
    look.alpha = Clamp01(t / 0.12f);
    if (t > outStart) {
        const float o = Clamp01((t - outStart) / 0.3f);
        look.alpha *= 1 - o;
        look.scale *= 1 + 0.15f * o;
    }
}

// The look of a clip at `t` seconds in; `ended` when it has run out.
void ClipLook(const std::string& clip, float t, bool ended, engine::DrawLook& look) {
    if (clip == "OpenCoinPopup") {
        if (ended) return;
        look.scale = 0.5f + 0.5f * EaseOutBack(Clamp01(t / 0.35f));
        look.alpha = Clamp01(t / 0.15f);
    } else if (clip == "HideCoinPopup") {
        if (ended) {
            look.hidden = true;
            return;
        }
        const float u = Clamp01(t / 0.3f);
        look.scale = 1 - 0.4f * u * u;
        look.alpha = 1 - u;
    } else if (clip == "FadeIn") {
        look.ownAlpha = ended ? 0 : 1 - Clamp01(t / 0.5f);
    } else if (clip == "FadeOut") {
        look.ownAlpha = ended ? 1 : Clamp01(t / 0.5f);
    } else if (clip == "ReadyGoAppear" || clip == "_10MoveLeftAppear" || clip == "BabysaveAppear") {
        if (ended) {
            look.hidden = true;
            return;
        }
        const float length = clip == "ReadyGoAppear" ? 1.0f : clip == "BabysaveAppear" ? 1.1f : 1.5f;
        Appear(t, length, look);
    } else if (clip == "Win" || clip == "Lose") {
        look.sprite = clip == "Win" ? "banner_win" : "banner_lose";
        if (ended) return;
        look.scale = 0.3f + 0.7f * EaseOutBack(Clamp01(t / 0.45f));
        look.alpha = Clamp01(t / 0.2f);
        if (clip == "Lose") look.offset = {0, -24 * (1 - EaseOut(Clamp01(t / 0.6f)))};
    } else if (clip == "CounterText" || clip == "ButtonEffect") {
        if (ended) return;
        const float pulse = std::sin(Clamp01(t / 0.3f) * kPi);
        look.scale = clip == "CounterText" ? 1 + 0.3f * pulse : 1 - 0.1f * pulse;
    }
}

void AnimationLook(const engine::GameObject& o, const engine::Animation& a, engine::DrawLook& look) {
    auto& memory = o.world().System<ClipMemory>().lastPlayed;
    if (a.isPlaying()) {
        memory[&a] = a.playingClip();
        ClipLook(a.playingClip(), a.time(), false, look);
    } else if (auto it = memory.find(&a); it != memory.end()) {
        ClipLook(it->second, 0, true, look);
    } else if (a.HasClip("FadeIn")) {
        // A fade panel that has not played yet is clear, whatever its colour.
        look.ownAlpha = 0;
    }
}

// States of the animators: a bubble that is hit wobbles, a lantern pops in
// when the level shows it and throbs while its power is ready.
void AnimatorLook(const engine::GameObject& o, const engine::Animator& a, engine::DrawLook& look) {
    const std::string& state = a.currentState();
    float n = a.normalizedTime();
    const auto endsWith = [&state](std::string_view tail) {
        return state.size() >= tail.size() && std::string_view(state).substr(state.size() - tail.size()) == tail;
    };
    if (state == "Touched") {
        look.scale = 1 + 0.12f * std::sin(Clamp01(n) * kPi);
    } else if (endsWith("Appear")) {
        look.scale = EaseOutBack(Clamp01(n));
        look.alpha = Clamp01(n * 4);
    } else if (endsWith("Deactive")) {
        look.scale = 1 - 0.15f * std::sin(Clamp01(n) * kPi);
    } else if (endsWith("Active")) {
        // A lantern's throb loops over a second for as long as its power waits.
        const bool lantern = StartsWith(o.name(), "Lantern");
        if (lantern) n = AmbientTime(n);
        look.scale = 1 + 0.06f * std::sin(n * 2 * kPi);
        look.ambient = lantern;
    }
}

// The lamplighter's face follows its mood; a throw leans in, idling breathes.
void CharacterLook(const engine::SkeletonAnimation& s, engine::DrawLook& look) {
    const engine::SkeletonAnimation::TrackEntry* e = s.GetCurrent(0);
    if (!e) return;
    const std::string& name = e->animation;
    const float t = static_cast<float>(e->time);
    if (StartsWith(name, "nem")) {
        look.sprite = "character_aim";
        const float u = e->duration > 0 ? Clamp01(t / e->duration) : 1;
        look.scale = 1 + 0.05f * std::sin(u * kPi);
    } else if (StartsWith(name, "lolang")) {
        look.sprite = "character_worried";
        look.offset = {1.5f * std::sin(AmbientTime(t) * 2 * kPi * 2.5f), 0};
        look.ambient = true;
    } else if (name == "thua") {
        look.sprite = "character_sad";
    } else if (name == "thang") {
        look.sprite = "character_happy";
        look.offset = {0, 6 * std::fabs(std::sin(t * kPi * 2))};
    } else if (StartsWith(name, "dung im")) {
        look.sprite = "character_idle";
        look.offset = {0, 1.5f * std::sin(AmbientTime(t) * kPi)};
        look.ambient = true;
    }
}

}  // namespace

float GameArt::UnitsPerPixel(const std::string& sprite) {
    // What sits on the board is sized with the board's bubble scale.
    if (StartsWith(sprite, "bubble_") || StartsWith(sprite, "overlay_") || StartsWith(sprite, "acc_") || sprite == "fx_pop_ring" ||
        sprite == "fx_fire_ring" || sprite == "fx_water_wave" || sprite == "fx_sun_ball" || sprite == "fx_earth_ball")
        return kBubbleWorldSize / kArtSide;
    return kScreenUnitsPerPixel;
}

void GameArt::Watch(engine::World& world) { world.System<ClipMemory>(); }

void GameArt::Look(const engine::GameObject& o, engine::DrawLook& look) {
    if (const auto* a = o.GetComponent<engine::Animation>()) AnimationLook(o, *a, look);
    if (o.name() == "Character")
        if (const auto* s = o.GetComponent<engine::SkeletonAnimation>()) CharacterLook(*s, look);
    if (const auto* an = o.GetComponent<engine::Animator>()) AnimatorLook(o, *an, look);
}

engine::RenderStyle GameArt::Style() {
    engine::RenderStyle s;
    s.unitsPerPixel = &GameArt::UnitsPerPixel;
    s.look = &GameArt::Look;
    s.particleSprite = "fx_star_particle";
    s.textOutline = 0.09f;
    s.textOutlineColor = {0.12f, 0.07f, 0.22f, 0.85f};
    return s;
}

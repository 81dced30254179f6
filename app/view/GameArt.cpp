#include "app/view/GameArt.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <string>
#include <string_view>

#include "engine/Animation.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "play/EffectLayer.h"
#include "play/FloatingLabel.h"
#include "play/GameSettings.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kArtSide = 128;      // bubbles, overlays and accessories
// Slow looks of their own (the lamplighter at rest, a lantern ready to use)
// move this many times a second: smooth for them, and a window at rest
// draws them no more often than that.
constexpr float kAmbientRate = 15;

float AmbientTime(float t) { return std::floor(t * kAmbientRate) / kAmbientRate; }

bool StartsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Bubble colours whose kid has a badge picture (acc_kid_<colour>).
bool IsColourName(std::string_view c) {
    for (std::string_view name : {"blue", "red", "yellow", "green", "purple", "pink", "orange"})
        if (c == name) return true;
    return false;
}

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
    struct Clips {
        std::string last;    // the clip played last
        std::string before;  // the one before it: a fade that starts out of black stays black
        bool hasLast = false, hasBefore = false;
        std::uint64_t seen = 0;  // the step it was last seen active in
    };
    std::unordered_map<const engine::Animation*, Clips> clips;

    // Notes that `a` plays its clip now.
    static void Playing(Clips& c, const engine::Animation& a) {
        if (c.hasLast && c.last != a.playingClip()) {
            c.before.swap(c.last);
            c.hasBefore = true;
        }
        if (!c.hasLast || c.last != a.playingClip()) c.last = a.playingClip();
        c.hasLast = true;
    }
    void AfterLateUpdate(engine::World& world) override {
        const std::uint64_t step = world.frameCount();
        // An animation that never played here has nothing to remember: noted
        // only once it plays.
        for (const engine::Animation* a : world.FindObjectsOfType<engine::Animation>()) {
            if (a->isPlaying()) {
                Clips& c = clips[a];
                c.seen = step;
                Playing(c, *a);
            } else if (auto it = clips.find(a); it != clips.end()) {
                it->second.seen = step;
            }
        }
        std::erase_if(clips, [step](const auto& kv) { return kv.second.seen != step; });
    }
};

// The map's cloud cover slides over the screen and away: from the top and
// out at the bottom on the way up the map, the other way down.
void CloudLook(std::string_view clip, float t, bool ended, engine::DrawLook& look) {
    const bool in = clip == "CloudTopIn" || clip == "CloudBotIn";
    const bool fromTop = clip == "CloudTopIn" || clip == "CloudTopOut";
    const float u = ended ? 1 : EaseOut(Clamp01(t / (in ? 0.45f : 0.4f)));
    const float from = in ? (fromTop ? 820.f : -820.f) : 0.f;
    const float to = in ? 0.f : (fromTop ? -820.f : 820.f);
    look.offset = {0, from + (to - from) * u};
    if (!in && ended) look.hidden = true;
}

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
// Names are compared as views: by length first, then by their letters.
void ClipLook(std::string_view clip, float t, bool ended, engine::DrawLook& look) {
    if (clip == "OpenCoinPopup") {
        if (ended) return;
        look.scale = 0.5f + 0.5f * EaseOutBack(Clamp01(t / 0.35f));
        look.alpha = Clamp01(t / 0.15f);
    } else if (clip == "HideCoinPopup" || clip == "CanvasScaleDown") {
        // A popup, or a tutorial card, shrinks away.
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
    } else if (clip == "CounterText" || clip == "ButtonEffect" || clip == "ButtonEffect100" || clip == "ButtonEffect111") {
        if (ended) return;
        const float pulse = std::sin(Clamp01(t / 0.3f) * kPi);
        look.scale = clip == "CounterText" ? 1 + 0.3f * pulse : 1 - 0.1f * pulse;
    } else if (clip == "Cover") {
        look.ownAlpha = 1;
    } else if (StartsWith(clip, "Cloud")) {
        CloudLook(clip, t, ended, look);
    } else if (clip == "Glow") {
        look.scale = 1 + 0.08f * std::sin(t * 2 * kPi * 0.8f);
        look.alpha = 0.85f + 0.15f * std::sin(t * 2 * kPi * 0.8f);
    } else if (clip == "Bob") {
        look.offset = {0, 5 * std::sin(t * 2 * kPi * 0.9f)};
    } else if (clip == "Bounce") {
        look.offset = {0, 14 * std::fabs(std::sin(t * kPi * 1.6f))};
    }
}

void AnimationLook(const engine::GameObject& o, const engine::Animation& a, engine::DrawLook& look) {
    auto& memory = o.world().System<ClipMemory>().clips;
    if (a.isPlaying()) {
        ClipMemory::Clips& c = memory[&a];
        ClipMemory::Playing(c, a);
        // Out of black into black: a fade-out over a covered screen stays covered.
        if (a.playingClip() == "FadeOut" && c.hasBefore && (c.before == "Cover" || c.before == "FadeOut")) {
            look.ownAlpha = 1;
            return;
        }
        // Loading dots named Dot1, Dot2... bounce each a step behind the one before.
        const char last = o.name().empty() ? '0' : o.name().back();
        const float lag = a.playingClip() == "Bounce" && last >= '0' && last <= '9' ? 0.18f * static_cast<float>(last - '0') : 0;
        ClipLook(a.playingClip(), a.time() + lag, false, look);
    } else if (auto it = memory.find(&a); it != memory.end() && it->second.hasLast) {
        ClipLook(it->second.last, 0, true, look);
    } else if (a.HasClip("FadeIn")) {
        // A fade panel that has not played yet is clear, whatever its colour.
        look.ownAlpha = 0;
    }
}

// States of the animators: a bubble that is hit wobbles and one that bursts
// swells and is gone; a lantern pops in when the level shows it (and is not
// seen before that) and throbs while its power is ready.
void AnimatorLook(const engine::GameObject& o, const engine::Animator& a, engine::DrawLook& look) {
    const std::string_view state = a.currentState();
    float n = a.normalizedTime();
    const auto endsWith = [state](std::string_view tail) {
        return state.size() >= tail.size() && state.substr(state.size() - tail.size()) == tail;
    };
    if (state == "Touched") {
        look.scale = 1 + 0.12f * std::sin(Clamp01(n) * kPi);
    } else if (state == "Burst" || state == "Break") {
        // A quick swell as the skin gives, then nothing: the droplets carry on.
        if (n >= 1) {
            look.hidden = true;
            return;
        }
        look.scale = 1 + 0.3f * EaseOut(Clamp01(n));
        look.alpha = 1 - Clamp01(n) * Clamp01(n);
    } else if (state == "LockBreak") {
        look.scale = 1 + 0.4f * Clamp01(n);
        look.alpha = 1 - Clamp01(n);
    } else if (state == "IceBreak") {
        look.offset = {2.0f * std::sin(Clamp01(n) * kPi * 6), 0};
    } else if (state == "DeathExplose") {
        look.scale = 1 + 0.5f * EaseOut(Clamp01(n));
        look.tint = {1, 1 - 0.5f * Clamp01(n), 1 - 0.5f * Clamp01(n), 1};
    } else if (state == "Idle" && StartsWith(o.name(), "Lantern")) {
        look.hidden = true;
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

// A points label pops in as it appears.
void LabelLook(const FloatingLabel& label, engine::DrawLook& look) {
    const float u = Clamp01(label.progress() * label.life / 0.18f);
    look.scale = 0.55f + 0.45f * EaseOutBack(u);
}

// A kid shows its bubble's colour symbol in a badge (the face covers the one
// on the bubble), unless the player switched the symbols off.
void KidLook(const engine::SpriteRenderer& sprite, const engine::SpriteRenderer& bubble, engine::DrawLook& look) {
    if (std::string_view(sprite.sprite) != "acc_kid") return;
    constexpr std::string_view kBody = "bubble_";
    const std::string& body = bubble.sprite;
    if (!StartsWith(body, kBody) || !IsColourName(std::string_view(body).substr(kBody.size()))) return;
    if (!GameSettings::Load().kidSymbols) return;
    look.sprite = "acc_kid_" + body.substr(kBody.size());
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

// A hint's arrows beat gently so the eye finds them, at the slow looks'
// rate: a window waiting on a hint rests.
void ArrowLook(const engine::GameObject& o, engine::DrawLook& look) {
    constexpr float kPulse = 0.08f;
    constexpr float kPulseSpeed = 7.0f;  // radians a second
    const float t = AmbientTime(static_cast<float>(o.world().time().time));
    look.scale = 1 + kPulse * std::sin(t * kPulseSpeed);
    look.ambient = true;
}

}  // namespace

float GameArt::UnitsPerPixel(const std::string& name) {
    // What sits on the board is sized with the board's bubble scale.
    const std::string_view sprite = name;
    if (StartsWith(sprite, "bubble_") || StartsWith(sprite, "overlay_") || StartsWith(sprite, "acc_") || sprite == "fx_pop_ring" ||
        sprite == "fx_fire_ring" || sprite == "fx_water_wave" || sprite == "fx_sun_ball" || sprite == "fx_earth_ball")
        return kBubbleWorldSize / kArtSide;
    return kScreenUnitsPerPixel;
}

void GameArt::Watch(engine::World& world) { world.System<ClipMemory>(); }

GameArt::LookParts GameArt::PartsOf(const engine::GameObject& o) {
    LookParts p;
    p.animation = o.GetComponent<engine::Animation>();
    if (o.name() == "Character") p.character = o.GetComponent<engine::SkeletonAnimation>();
    p.animator = o.GetComponent<engine::Animator>();
    p.label = o.GetComponent<FloatingLabel>();
    const engine::Transform* parent = o.transform().parent();
    // A kid's badge takes its colour from the bubble it sits on.
    if (parent) {
        p.sprite = o.GetComponent<engine::SpriteRenderer>();
        p.parentSprite = p.sprite ? parent->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
        if (!p.parentSprite) p.sprite = nullptr;
    }
    p.arrow = StartsWith(o.name(), "TutorialArrow");
    // The screen shake moves the world; the HUD hangs from the camera and stays.
    p.shaken = !parent && !o.GetComponent<engine::Camera>();
    return p;
}

bool GameArt::LookParts::any() const {
    return animation || character || animator || label || sprite || arrow || shaken;
}

void GameArt::Look(const engine::GameObject& o, const LookParts& p, engine::DrawLook& look) {
    if (p.animation) AnimationLook(o, *p.animation, look);
    if (p.character) CharacterLook(*p.character, look);
    if (p.animator) AnimatorLook(o, *p.animator, look);
    if (p.label) LabelLook(*p.label, look);
    if (p.sprite) KidLook(*p.sprite, *p.parentSprite, look);
    if (p.arrow) ArrowLook(o, look);
    if (p.shaken)
        if (const EffectLayer* fx = EffectLayer::current; fx && &fx->world() == &o.world()) look.offset += fx->ShakeOffset();
}

void GameArt::Look(const engine::GameObject& o, engine::DrawLook& look) { Look(o, PartsOf(o), look); }

engine::RenderStyle GameArt::Style() {
    engine::RenderStyle s;
    s.unitsPerPixel = &GameArt::UnitsPerPixel;
    s.look = [](const engine::GameObject& o, engine::DrawLook& look) { Look(o, look); };
    s.lookFor = [](const engine::GameObject& o) -> engine::RenderStyle::ObjectLook {
        const LookParts parts = PartsOf(o);
        if (!parts.any()) return {};
        return [&o, parts](engine::DrawLook& look) { Look(o, parts, look); };
    };
    s.particleSprite = "fx_star_particle";
    s.textOutline = 0.09f;
    s.textOutlineColor = {0.12f, 0.07f, 0.22f, 0.85f};
    return s;
}

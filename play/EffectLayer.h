#pragma once
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Template.h"
#include "engine/Vector.h"

namespace engine {
class Transform;
}  // namespace engine

class Bubble;

// What the player sees and hears round the bursts and drops, on top of what
// the rules do: a spray of droplets in the bubble's colour where each bubble
// pops, a points label over every burst group and every drop, and for big
// groups and freed kids a chord and a short screen shake. It only watches:
// the bursts and falls keep their own timing (each droplet spray waits for
// its bubble's own "Burst" or "Break"), it draws no random numbers and it
// moves nothing the rules look at, so a level plays the same with it as
// without it. The shake is a drawing offset (ShakeOffset), not a camera move.
//
// The controller hands it each kill and drop list as it plays them.
class EffectLayer : public engine::Component {
public:
    static inline EffectLayer* current = nullptr;

    // --- scene references (set by the scene builder) ---
    engine::Template popTemplate;              // a droplet spray; its sprite is tinted per bubble
    engine::Template labelTemplate;            // a points label (Text and FloatingLabel)
    engine::Transform* labelLayer = nullptr;   // HUD canvas object the labels go under

    // A group this big (or a drop this big) earns the accent; each further
    // step of the ladder rings a brighter chord.
    static constexpr int kBigGroup = 8;
    static constexpr int kBigDrop = 6;
    // Screen shake in reference pixels, and how long it rings.
    static constexpr float kShakeGroup = 3.0f;
    static constexpr float kShakeKid = 5.0f;
    static constexpr float kShakeSeconds = 0.3f;
    // A bubble that shows no pop of its own sprays this long after its
    // burst at the latest.
    static constexpr float kPopTimeout = 2.5f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

    // The kill list is about to burst: each bubble sprays as it pops, and
    // the group's points show once the last has.
    void PlayBursts(const std::vector<Bubble*>& kills);
    // The drop list is about to fall: its points show at once, each bubble
    // sprays as it breaks at the bottom.
    void PlayFalls(const std::vector<Bubble*>& drops);

    // Chord and shake for a big group (level 1..4 by size) or a freed kid.
    void Accent(int level, float shakePixels);
    // Where the world is drawn this frame, in reference pixels (0, 0
    // without a shake, or with "reduce motion" on).
    engine::Vector2 ShakeOffset() const;

    // The ladder step of a group of `size` bubbles (0: no accent).
    static int GroupLevel(int size, int big);
    // A bubble colour as the droplets show it.
    static engine::Color ColourOf(int bubbleId);

private:
    struct Group {
        int points = 0;
        int size = 0;
        int pending = 0;  // bubbles still to pop
        bool fall = false;
        engine::Vector3 centre;
    };
    struct Watched {
        Bubble* bubble;
        std::size_t group;
        double latest;       // world time by which it sprays anyway
        double earliest;     // not before its burst (powers play their own visuals)
        bool animated;       // its pop shows on its own animator
        bool kid;
        engine::Color colour;
    };
    void Spray(engine::Vector3 at, engine::Color colour);
    void ShowLabel(const Group& g);
    bool Popped(const Watched& w, double now) const;

    std::vector<Group> groups_;
    std::vector<Watched> watched_;
    static constexpr double kChordGap = 0.3;
    double lastChord_ = -1e9;
    int lastChordLevel_ = 0;
    double shakeStart_ = -1;
    float shakePixels_ = 0;
};

// The super-aim tint: with super aim on, the board greys out what the loaded
// bubble cannot match, so the player sees at a glance where it counts. Every
// bubble the tint touches is marked blurred; the launch clears the marks and
// the tint comes back for the next bubble (GameplayController).
#include <algorithm>
#include <string>
#include <vector>

#include "board/Bubble.h"
#include "board/IBubbleBoard.h"
#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "meta/BoosterManager.h"
#include "play/GameplayController.h"

namespace {

constexpr engine::Color kGrey{202.0f / 255.0f, 205.0f / 255.0f, 205.0f / 255.0f, 150.0f / 255.0f};
// Kinds a power never takes: the tint leaves them alone for a powered shot.
constexpr int kMetal = 10;
constexpr int kSpike = 11;
constexpr int kDeath = 13;

// Chain and lock kinds by the lock level they record in Lock.
int ChainLock(int id) {
    switch (id) {
        case 16: case 35: case 38: return 1;
        case 17: case 36: case 39: return 3;
        case 18: case 37: case 40: return 2;
        default: return 0;
    }
}

int LockLock(int id) {
    switch (id) {
        case 19: case 44: case 47: return 1;
        case 20: case 45: case 48: return 3;
        case 21: case 46: case 49: return 2;
        default: return 0;
    }
}

void Paint(engine::GameObject* part, engine::Color colour) {
    if (!part) return;
    if (auto* sprite = part->GetComponent<engine::SpriteRenderer>()) sprite->color = colour;
}

// A lock or chain shows the bubble it holds as the last child of its visual.
engine::GameObject* Overlay(const Bubble& b) {
    if (!b.ShowingPart) return nullptr;
    const engine::Transform& t = b.ShowingPart->transform();
    return t.childCount() > 0 ? &t.GetChild(t.childCount() - 1)->gameObject() : nullptr;
}

bool NeighbourIs(const Bubble& b, int id) {
    return std::any_of(b.linkedBubbles.begin(), b.linkedBubbles.end(),
                       [id](const Bubble* n) { return n && n->ID == id; });
}

}  // namespace

void BoosterManager::UpdateColor(int id, const std::string& name, int effectId) {
    const GameplayController* gc = Controller();
    IBubbleBoard* board = gc ? gc->GetBoard() : nullptr;
    std::vector<Bubble*>* list = board ? board->GetBubbleList() : nullptr;
    if (!list) return;

    if (effectId != 0) {
        // A powered shot takes whatever it reaches: nothing is greyed.
        for (Bubble* b : *list) {
            if (!b || b->ID == kDeath || b->ID == kMetal || b->ID == kSpike || b->effectID != 0) continue;
            Paint(b->ShowingPart, engine::Color::White());
        }
        return;
    }
    for (Bubble* b : *list) {
        if (!b) continue;
        if (b->ID == id) {
            // Its own colour counts where it already has a partner.
            if (NeighbourIs(*b, id)) {
                Paint(b->ShowingPart, engine::Color::White());
            } else {
                Paint(b->ShowingPart, kGrey);
                b->SetBlured(true);
            }
            continue;
        }
        if (b->effectID != 0) continue;
        if (const int lock = ChainLock(b->ID)) {
            b->Lock = lock;
            Paint(Overlay(*b), kGrey);
        } else if (const int level = LockLock(b->ID)) {
            b->Lock = level;
            engine::GameObject* inner = Overlay(*b);
            // A lock around the loaded colour, touching that colour, stays clear.
            if (!(inner && inner->name() == name && NeighbourIs(*b, id))) Paint(inner, kGrey);
        } else {
            Paint(b->ShowingPart, kGrey);
        }
        b->SetBlured(true);
    }
}

/*
 * Gives a bubble its kind and its look. SetBubbleColor discards the old visual, stores the
 * identity numbers, builds the new visual and its accessory through MakePart from the prefab
 * manager's templates, and last points the overlay, transform and animator fields at the result.
 * The kind tests leave the decision to BubbleCatalogue; the chain and lock tests also write Lock,
 * so they are called for that effect as well as for their answer.
 */
#include "board/Bubble.h"

#include "board/BubbleCatalogue.h"
#include "board/BubblePrefabManager.h"
#include "board/MovingQueue.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Rigidbody2D.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace {
// Accessories sit in front of the bubble; the bubble inside a lock or chain
// sits behind the lock.
constexpr engine::Vector3 kFront{0.0f, 0.0f, -0.2f};
constexpr engine::Vector3 kKidOffset{0.0f, -0.04f, -0.2f};
constexpr engine::Vector3 kBehind{0.0f, 0.0f, 0.2f};
}  // namespace

void Bubble::Awake() {
    m_transform = &transform();
    rigid = GetComponent<engine::Rigidbody2D>();
    movingQueue = GetComponent<MovingQueue>();
}

// Returns null when the visual is empty or its template makes no object; SetBubbleColor then goes
// on without that part.
engine::GameObject* Bubble::MakePart(const BubbleVisual& visual, engine::Transform& parent, engine::Vector3 offset,
                                     bool unitScale) {
    if (!visual) return nullptr;
    engine::GameObject* part = world().Instantiate(visual.prefab);
    if (!part) return nullptr;
    engine::Transform& t = part->transform();
    const engine::Vector3 templateScale = t.localScale();
    t.SetParent(&parent, false);
    t.setLocalPosition(offset);
    // The template's own turn, in world terms: an inner bubble stays upright
    // inside a turned lock.
    t.setEulerAngles({0.0f, 0.0f, visual.angle});
    t.setLocalScale(unitScale ? engine::Vector3::one() : templateScale);
    return part;
}

void Bubble::SetBubbleColor(int typeId, int special_, bool /*animateTouch*/, int subID_, int value) {
    // The accessory hangs under the visual and leaves with it, which is why its pointers are
    // cleared below too.
    if (ShowingPart) {
        // Off the bubble at once, so it is neither drawn nor found as a child
        // for the rest of this frame.
        ShowingPart->transform().SetParent(nullptr, true);
        ShowingPart->SetActive(false);
        world().Destroy(ShowingPart);
    }
    ShowingPart = nullptr;
    AccessoryPart = nullptr;
    a_transform = nullptr;

    // Set before the accessory is chosen: the lock and chain tests read ID, and the inner bubble
    // is looked up by dataValue.
    ID = typeId;
    special = special_;
    subID = subID_;
    dataValue = value;
    // Stays -1 unless a lookup falls back to a plain colour; that case is settled once the parts
    // are built.
    int out = -1;

    engine::Transform& self = transform();
    if (typeId == BubbleCatalogue::ID_QUESTION) {
        dataValue = BubbleCatalogue::QUESTION_DATA_VALUE;
        ID = engine::Random::Range(0, 4);
        ShowingPart = MakePart(BubblePrefabManager::GetPrefab(ID, out), self, engine::Vector3::zero(), true);
        if (ShowingPart)
            AccessoryPart = MakePart(BubblePrefabManager::GetPrefab(typeId, out), ShowingPart->transform(), kFront, true);
    } else {
        ShowingPart = MakePart(BubblePrefabManager::GetPrefab(typeId, out), self, engine::Vector3::zero(), false);
    }

    BubbleVisual accessory;
    engine::Vector3 offset = kFront;
    switch (subID) {
        case BubbleCatalogue::SUBTYPE_BANDIT: accessory = BubblePrefabManager::GetPrefab(BubbleCatalogue::ID_DOG, out); break;
        case BubbleCatalogue::SUBTYPE_PLUS: accessory = BubblePrefabManager::GetPrefab(BubbleCatalogue::ID_PLUS, out); break;
        case BubbleCatalogue::SUBTYPE_KID:
            accessory = BubblePrefabManager::GetPrefab(BubbleCatalogue::ID_KID, out);
            offset = kKidOffset;
            break;
        case BubbleCatalogue::SUBTYPE_LANTERN_FILL:
            if (BubblePrefabManager::_instance) accessory = {BubblePrefabManager::_instance->LanternFill, 0.0f};
            break;
        default:
            // Reached only when the subtype has no case above, so a lock carrying a kid shows the
            // kid and not its inner bubble.
            if (BubbleCatalogue::IsLockOrChain(ID)) {
                if (!IsChain()) IsLock();
                accessory = BubblePrefabManager::GetPrefab(dataValue, out);
                offset = kBehind;
            }
            break;
    }
    if (ShowingPart && accessory)
        if (engine::GameObject* part = MakePart(accessory, ShowingPart->transform(), offset, true)) {
            // Takes the pointer over from a question overlay, which stays a child of the visual.
            // With no accessory the overlay remains in AccessoryPart and a_transform stays null.
            AccessoryPart = part;
            a_transform = &part->transform();
        }

    // An unknown kind came back as a plain colour: a lock or chain keeps its
    // kind and holds that colour, anything else becomes it.
    if (out != -1) {
        // With out at 2, a lock keeps its ID and gets dataValue 2, while any other kind gets ID 2.
        if (BubbleCatalogue::IsLockOrChain(ID)) {
            dataValue = out;
            if (!IsChain()) IsLock();
        } else {
            ID = out;
        }
    }

    firePart = vinePart = sunPart = waterPart = ShowingPart;
    s_transform = ShowingPart ? &ShowingPart->transform() : nullptr;
    anim = ShowingPart ? ShowingPart->GetComponent<engine::Animator>() : nullptr;
    if (ID == BubbleCatalogue::ID_FROZEN) FrostedState = 1;
}

bool Bubble::UpdateEffectID(int id) {
    int bit = 0;
    switch (id) {
        case BubbleCatalogue::ID_FIRE: bit = 1; break;
        case BubbleCatalogue::ID_WATER: bit = 2; break;
        case BubbleCatalogue::ID_VINE: bit = 4; break;
        case BubbleCatalogue::ID_SUN: bit = 8; break;
        default: return false;
    }
    // The bits are summed, so a kind is to be added once: fire and sun make 1 + 8 = 9, and all
    // four make 15.
    effectID += bit;
    return effectID == 15;
}

bool Bubble::IsNormalID() const { return BubbleCatalogue::IsNormalID(ID); }

// An answer of 0 means the kind is no chain and leaves Lock as it was.
bool Bubble::IsChain() {
    const int lock = BubbleCatalogue::ChainOrientation(ID);
    if (lock == 0) return false;
    Lock = lock;
    return true;
}

bool Bubble::IsLock() {
    const int lock = BubbleCatalogue::LockOrientation(ID);
    if (lock == 0) return false;
    Lock = lock;
    return true;
}

bool Bubble::IsABounce() const { return BubbleCatalogue::IsABounce(ID); }
bool Bubble::IsSmoke() const { return BubbleCatalogue::IsSmoke(ID); }
bool Bubble::IsCannon() const { return BubbleCatalogue::IsCannon(ID); }

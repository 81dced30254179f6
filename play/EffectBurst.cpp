// The burst of a powered bubble: which visuals, sounds and waits each power
// value plays. The visuals themselves are in Effect.cpp.
#include "board/AudioClipManager.h"
#include "board/Bubble.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "play/Effect.h"

using engine::Vector3;

namespace {
// The three leads add up before the four-power sweeps begin: crystal at 0.3 s, birds at 0.5 s,
// sweeps at 1.1 s.
constexpr double kDragonLead = 0.3;
constexpr double kCrystalLead = 0.2;
constexpr double kBirdsLead = 0.6;
constexpr double kSunWait = 0.2;

// Takes the cue as a member pointer so the check for a missing audio manager sits in one place;
// without one the burst simply plays silently.
void Play(void (AudioClipManager::*cue)()) {
    if (AudioClipManager* audio = AudioClipManager::GetInstance()) (audio->*cue)();
}
}  // namespace

// Visuals passed to StartRoutine run alongside this routine and do not hold it up; only the
// co_await lines make it last longer. Position and parent are read before the first wait, but
// `hide` and `self` still refer to the bubble, so it must exist until the last step that uses
// them.
engine::Routine Effect::PlayBurst(Bubble& b) {
    const int e = b.effectID;
    const int x = b._positionX;
    const int y = b._positionY;
    engine::Transform* parent = b.transform().parent();
    engine::Transform* self = &b.transform();
    const Vector3 at = b.transform().position();
    const auto hide = [&b] {
        if (b.ShowingPart) b.ShowingPart->SetActive(false);
    };
    // Water runs out from the bubble to both walls.
    const auto waterOut = [&](int fromRow, int toRow, int type) {
        // The first sweep includes the bubble's own column and the second starts one further
        // right, so no column is covered twice: x = 4 gives 4 to 0 and 5 to 11. At x = 11 the
        // second has nothing to cover.
        StartRoutine(ActiveWaterCombineEffect(self, x, 0, fromRow, toRow, type));
        if (x < 11) StartRoutine(ActiveWaterCombineEffect(self, x + 1, 11, fromRow, toRow, type));
    };

    // A bubble off the grid or without a power from 1 to 15 only pops: no visuals, no wait, and
    // its ShowingPart is left as it was.
    if (x < 0 || y < 0 || e < 1 || e > 15) {
        Play(&AudioClipManager::Pop);
        co_return;
    }
    // The values combine as bits: 1 fire, 2 water, 4 leaf, 8 sun. So 6 is water with leaf (2 + 4).
    switch (e) {
        case 1:
            Play(&AudioClipManager::Fire);
            hide();
            StartRoutine(ActiveFire(x, y, parent));
            break;
        case 2:
            Play(&AudioClipManager::Water);
            hide();
            waterOut(y, y, 0);
            break;
        case 3:
            Play(&AudioClipManager::Fire);
            Play(&AudioClipManager::Water);
            hide();
            StartRoutine(ActiveFire(x, y, parent));
            waterOut(y - 1, y + 1, 1);
            break;
        case 4:
            Play(&AudioClipManager::Vine);
            hide();
            BreakLeafBubble(at, 0);
            break;
        case 5:
            Play(&AudioClipManager::Fire);
            Play(&AudioClipManager::Vine);
            hide();
            StartRoutine(ActiveFire(x, y, parent));
            BreakLeafBubble(at, 3);
            break;
        case 6:
            Play(&AudioClipManager::Water);
            Play(&AudioClipManager::Vine);
            hide();
            waterOut(y - 1, y + 1, 0);
            BreakLeafBubble(at, 1);
            break;
        case 7:
            Play(&AudioClipManager::Fire);
            Play(&AudioClipManager::Water);
            Play(&AudioClipManager::Vine);
            hide();
            StartRoutine(ActiveFire(x, y, parent));
            waterOut(y - 1, y + 1, 1);
            BreakLeafBubble(at, 2);
            break;
        case 8:
            Play(&AudioClipManager::Sun);
            ActiveEarth(x, y, parent);
            // Unlike the other powers, the bubble's ShowingPart stays visible under the earth
            // balls until this wait is over.
            co_await engine::WaitForSeconds{kSunWait};
            hide();
            break;
        case 9:
            Play(&AudioClipManager::Sun);
            Play(&AudioClipManager::Fire);
            hide();
            ActiveEarthFire(x, y, parent);
            co_await engine::WaitForSeconds{kSunWait};
            break;
        case 10:
            Play(&AudioClipManager::Sun);
            Play(&AudioClipManager::Water);
            hide();
            ActiveEarth(x, y, parent);
            waterOut(y, y + 1, 1);
            co_await engine::WaitForSeconds{kSunWait};
            break;
        case 11:
            Play(&AudioClipManager::Sun);
            Play(&AudioClipManager::Fire);
            hide();
            StartRoutine(ActiveEarthRun(x, y, parent));
            break;
        case 12:
            Play(&AudioClipManager::Sun);
            Play(&AudioClipManager::Vine);
            hide();
            ActiveEarth(x, y, parent);
            BreakLeafBubble(at, 0);
            co_await engine::WaitForSeconds{kSunWait};
            break;
        case 13:
            Play(&AudioClipManager::Sun);
            Play(&AudioClipManager::Fire);
            hide();
            // Covers the full width, left to right, and seven rows: y = 5 gives rows 2 to 8.
            StartRoutine(ActiveFireCombineEffect(self, 0, 11, y - 3, y + 3));
            BreakLeafBubble(at, 2);
            break;
        case 14:
            Play(&AudioClipManager::Sun);
            Play(&AudioClipManager::Water);
            hide();
            // Starting at 11 and ending at 0 makes the water run right to left.
            StartRoutine(ActiveWaterCombineEffect(self, 11, 0, y - 3, y + 3, 1));
            BreakLeafBubble(at, 2);
            break;
        default:  // 15, all four
            Play(&AudioClipManager::Dragon1);
            hide();
            BurstDragon(at);
            co_await engine::WaitForSeconds{kDragonLead};
            CreateCrystal(at);
            co_await engine::WaitForSeconds{kCrystalLead};
            Play(&AudioClipManager::Dragon2);
            EnableBird();
            co_await engine::WaitForSeconds{kBirdsLead};
            // Called 0.6 s into a 2 s flight, so the sweeps start while the birds are still on
            // their way out.
            DisableBird();
            // Both sweeps start together from opposite walls over the same nine rows, so fire and
            // water cross mid-board.
            StartRoutine(ActiveFireCombineEffect(self, 0, 11, y - 4, y + 4));
            StartRoutine(ActiveWaterCombineEffect(self, 11, 0, y - 4, y + 4, 1));
            break;
    }
}

/*
 * Hosts a board without level play. CreateScene prepares the world and returns the host;
 * StartLevel then fits the geometry and builds the board, which calls back into the host's
 * registries while it is being set up. The remaining controller operations go to NotHere and
 * throw, so a path that strays into level play stops at once instead of running on made-up
 * answers.
 */
#include "app/HeadlessBoardHost.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "board/Bubble.h"
#include "board/BubbleTemplates.h"
#include "board/IBubbleBoard.h"
#include "board/LevelGeometry.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace {
// Being noreturn lets the overrides that answer a value end in this call without a return
// statement.
[[noreturn]] void NotHere(const char* operation) {
    throw std::logic_error(std::string("HeadlessBoardHost: ") + operation + " belongs to level play");
}

// Takes out every entry equal to the pointer and does nothing when there is none. The object
// itself is not deleted.
template <class T>
void Remove(std::vector<T*>& list, T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
}  // namespace

HeadlessBoardHost& HeadlessBoardHost::CreateScene(engine::World& world) {
    // The templates have to be registered before the prefab manager is instantiated by name
    // further down.
    BubbleTemplates::Register();
    world.setScreenSize({480, 800});
    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>().orthographicSize = 4.3f;
    world.Instantiate(engine::Template(std::string(BubbleTemplates::kPrefabManager)));
    // The world's object holds the component, so the caller gets a reference and does not own the
    // host.
    return world.CreateObject("GameSceneController").AddComponent<HeadlessBoardHost>();
}

IBubbleBoard* HeadlessBoardHost::StartLevel() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    // The geometry is fitted before the board is instantiated, so that the board is laid out with
    // this camera's measures rather than earlier ones.
    LevelGeometry::FitToCamera(*camera);
    engine::GameObject* o = world().Instantiate(engine::Template(std::string(BubbleTemplates::kBoard)), &transform());
    // board_ is set before InitBubbleBoard runs, so GetBoard already answers the new board to code
    // called during the build. A failed instantiation leaves it null and skips the build.
    board_ = o ? o->GetComponent<IBubbleBoard>() : nullptr;
    if (board_) board_->InitBubbleBoard();
    return board_;
}

// These lists hold plain pointers without owning them, and adding the same item twice keeps two
// entries until a removal drops both.
void HeadlessBoardHost::AddToLstSmokeBubble(Bubble* b) { lstSmokeBubble.push_back(b); }
void HeadlessBoardHost::RemoveToLstSmokeBubble(Bubble* b) { Remove(lstSmokeBubble, b); }
void HeadlessBoardHost::AddToListCannon(CannonBubbleManager* c) { lstCannon.push_back(c); }
void HeadlessBoardHost::RemoveToListCannon(CannonBubbleManager* c) { Remove(lstCannon, c); }
void HeadlessBoardHost::SetActiveAntiBooster(int type) { antiBoosters.push_back(type); }

void HeadlessBoardHost::AddBubbleToKillList(Bubble*) { NotHere("AddBubbleToKillList"); }
void HeadlessBoardHost::AddBubbleToDropList(Bubble*) { NotHere("AddBubbleToDropList"); }
void HeadlessBoardHost::GiveBubblePoint(int) { NotHere("GiveBubblePoint"); }
void HeadlessBoardHost::GiveComboReward(int, int) { NotHere("GiveComboReward"); }
void HeadlessBoardHost::AddRescuedKidBubble() { NotHere("AddRescuedKidBubble"); }
void HeadlessBoardHost::UpdateTarget() { NotHere("UpdateTarget"); }
void HeadlessBoardHost::AddKitToKitList(engine::GameObject*) { NotHere("AddKitToKitList"); }
int HeadlessBoardHost::RescuedKids() const { NotHere("RescuedKids"); }
int HeadlessBoardHost::TargetKids() const { NotHere("TargetKids"); }
engine::Vector3 HeadlessBoardHost::GetVelocity(float) const { NotHere("GetVelocity"); }
int HeadlessBoardHost::onBubbleMove(engine::Vector3, Bubble*) { NotHere("onBubbleMove"); }
engine::Vector3 HeadlessBoardHost::PunchPosition() const { NotHere("PunchPosition"); }
float HeadlessBoardHost::PunchAngle() const { NotHere("PunchAngle"); }
void HeadlessBoardHost::ResetPunchPosition() { NotHere("ResetPunchPosition"); }
void HeadlessBoardHost::ReduceShootTrigger(engine::Vector3) { NotHere("ReduceShootTrigger"); }
void HeadlessBoardHost::AddShootTrigger(engine::Vector3) { NotHere("AddShootTrigger"); }
void HeadlessBoardHost::UpdateBottleStatus(int, bool) { NotHere("UpdateBottleStatus"); }
void HeadlessBoardHost::PopLanternFill(int, engine::Vector3) { NotHere("PopLanternFill"); }
void HeadlessBoardHost::DrainLanterns() { NotHere("DrainLanterns"); }
void HeadlessBoardHost::AnnounceVictory() { NotHere("AnnounceVictory"); }
void HeadlessBoardHost::AnnounceDefeated() { NotHere("AnnounceDefeated"); }
bool HeadlessBoardHost::HasAnyChance() { NotHere("HasAnyChance"); }

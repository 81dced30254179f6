#pragma once
#include <vector>

#include "engine/World.h"

namespace engine {

class GameObject;

// Advances every animation-like component of one world (animators, legacy
// animations, skeletons, particle effects) once per frame, after LateUpdate,
// so game code that starts a state in Update sees it advanced by that frame.
//
// Clients register when they wake and leave when destroyed; each decides for
// itself whether it is active enough to advance. A client may be added or
// removed while the clock runs (a completion callback that destroys an
// object, say): removed ones are skipped, added ones start next frame.
class AnimationClock : public WorldSystem {
public:
    class Client {
    public:
        // One frame: scaled and unscaled seconds.
        virtual void AdvanceClock(float deltaTime, float unscaledDeltaTime) = 0;
        // An object is about to be freed; drop any pointer into it.
        virtual void OnObjectDestroyed(GameObject&) {}

    protected:
        ~Client() = default;
    };

    void Add(Client& client);
    void Remove(Client& client);
    std::size_t clientCount() const;

    void AfterLateUpdate(World& world) override;
    void OnObjectDestroyed(GameObject& object) override;

private:
    void Compact();
    std::vector<Client*> clients_;
    bool running_ = false;
};

}  // namespace engine

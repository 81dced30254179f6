#include "board/IBubbleBoard.h"

#include "board/Bubble.h"
#include "engine/GameObject.h"
#include "engine/World.h"

Bubble* IBubbleBoard::MeetAnyBubble(engine::Vector3 /*pos*/, bool /*transparentCheck*/, Bubble* /*root*/) {
    // A throw-away answer: removed with the frame, so repeated hit tests of a
    // board kind without its own test leave nothing behind.
    engine::GameObject& o = world().CreateObject("Bubble");
    o.SetActive(false);
    Bubble& b = o.AddComponent<Bubble>();
    world().Destroy(&o);
    return &b;
}

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/BubbleCatalogue.h"
#include "engine/Random.h"

std::vector<Bubble*> BubbleBoard::GetNormalList() const {
    std::vector<Bubble*> list;
    for (Bubble* b : _bubbleList)
        if (b && BubbleCatalogue::IsNormalID(b->ID)) list.push_back(b);
    return list;
}

int BubbleBoard::GetRandomColor() {
    const std::vector<Bubble*> list = GetNormalList();
    int id = -1;
    if (!list.empty()) {
        // Every plain bubble can be drawn: a colour held by one bubble only is
        // still offered, or a level could be left without its last colour.
        const int high = static_cast<int>(list.size());
        int draws = 0;
        do {
            id = list[static_cast<std::size_t>(engine::Random::Range(0, high))]->ID;
            ++draws;
        } while (draws < 10 && count >= 2 && id == oldId);
    }
    // After three of a colour in a row, later draws try for another one.
    if (id == oldId) {
        ++count;
    } else {
        oldId = id;
        count = 0;
    }
    return id == -1 ? 0 : id;
}

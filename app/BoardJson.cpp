/*
 * Copies a board's size, place and bubbles into an ordered JSON tree, passing positions through
 * ShortestDecimal on the way. Keys keep the order in which they are assigned here, so moving an
 * assignment changes the text that is written.
 */
#include "app/BoardJson.h"

#include <charconv>

#include "board/Bubble.h"
#include "board/BubbleBoard.h"
#include "board/MapData.h"
#include "engine/GameObject.h"

double BoardJson::ShortestDecimal(float f) {
    char buf[32];
    // Without a precision, to_chars writes the fewest digits that read back to the same float.
    // Parsing those digits as a double gives 0.43, where a plain widening would carry the float's
    // rounding error into the text. 32 characters hold the longest float, so the result code is
    // not looked at.
    const auto res = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, res.ptr, d);
    return d;
}

nlohmann::ordered_json BoardJson::ToJson(const BubbleBoard& board) {
    using nlohmann::ordered_json;
    const auto vec = [](engine::Vector3 v, bool withZ) {
        ordered_json a = ordered_json::array({ShortestDecimal(v.x), ShortestDecimal(v.y)});
        if (withZ) a.push_back(ShortestDecimal(v.z));
        return a;
    };
    ordered_json out;
    out["mapSizeY"] = board.mapData ? board.mapData->mapSizeY : 0;
    out["lengthY"] = board.lengthY;
    out["boardPosition"] = vec(board.transform().position(), false);
    ordered_json bubbles = ordered_json::array();
    for (const Bubble* b : board._bubbleList) {
        ordered_json j;
        j["x"] = b->_positionX;
        j["y"] = b->_positionY;
        j["ID"] = b->ID;
        j["subID"] = b->subID;
        j["dataValue"] = b->dataValue;
        j["effectID"] = b->effectID;
        j["Lock"] = b->Lock;
        j["FrostedState"] = b->FrostedState;
        j["local"] = vec(b->transform().localPosition(), true);
        ordered_json links = ordered_json::array();
        // Neighbours are named by cell rather than by list index, so a link keeps its meaning if
        // the list order changes.
        for (const Bubble* n : b->linkedBubbles) links.push_back(ordered_json::array({n->_positionX, n->_positionY}));
        j["links"] = std::move(links);
        bubbles.push_back(std::move(j));
    }
    out["bubbles"] = std::move(bubbles);
    return out;
}

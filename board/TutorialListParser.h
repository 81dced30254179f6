#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "board/TutorialItem.h"

// Reads the "TutorialList" resource: {"TutorialList": {"Tutorial": [...]}}
// where every value is text ("3", "True", "-1.2") except "TutorialArrow",
// which is one arrow object or an array of them.
//
// The list is product data, but a bad entry should cost that one hint and
// not the rest: an entry that lacks a member or has a value of the wrong
// form is left out, and so is a bad arrow; each goes to the log as one line.
// Any other shape of the whole text gives no tutorials.
class TutorialListParser {
public:
    static std::vector<TutorialItem> Parse(std::string_view json);
    // What was left out of the last Parse, one line per entry or arrow.
    static const std::vector<std::string>& LastProblems();
};

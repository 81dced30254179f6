#pragma once
#include <string_view>
#include <vector>

// The words of a script line and its numbers, the same for every script the
// tool reads (sim, run, screenshot).
class ScriptWords {
public:
    // Split on spaces, tabs and a Windows line end.
    static std::vector<std::string_view> Split(std::string_view line);
    // A plain decimal number; "inf", "nan" and trailing junk are refused.
    static bool Number(std::string_view word, double& out);
};

#pragma once
#include <string_view>

// The aim line's templates, for the scene builder:
//   "AimLine": the line object with its ArrowController, the dot container
//              "partsContainer" and, under it, the reflected segment "extender";
//   "AimDot":  one dot.
// The builder sets the line's startPoint and gameplayController.
class AimTemplates {
public:
    static constexpr std::string_view kAimLine = "AimLine";
    static constexpr std::string_view kAimDot = "AimDot";

    // Registers both; calling it again changes nothing.
    static void Register();
};

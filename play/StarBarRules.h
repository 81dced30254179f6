#pragma once

// How the star bar follows the score. The score is measured against a little
// more than the third target and the bar runs a little ahead of it, so the
// bar is full once the score reaches about 1.013 times the third target.
// The scene lays the bar's fill out with the same numbers, so that the fill's
// edge passes each star flag as the score reaches that flag's target.
struct StarBarRules {
    static constexpr float kSpan = 1.072f;  // the score is measured against kSpan x the third target
    static constexpr float kLead = 0.055f;  // added to any score above 0
    static constexpr float kStep = 0.006f;  // fill per frame while the bar catches up
};

#include "app/bot/CampaignRules.h"

#include <array>

#include "app/bot/LevelStats.h"
#include "board/LevelProgress.h"

int CampaignRules::RequiredWins(int level, int seeds) {
    if (level <= kAlwaysWonUpTo) return seeds;
    // Three of five, in proportion for other seed counts, rounded up.
    return (3 * seeds + 4) / 5;
}

std::vector<std::string> CampaignRules::Check(const std::vector<LevelStats>& levels) {
    std::vector<std::string> faults;
    int judged = 0, threeStars = 0;
    for (const LevelStats& s : levels) {
        const std::string name = "level " + std::to_string(s.level) + ": ";
        if (s.errors > 0) {
            faults.push_back(name + s.firstError);
            continue;
        }
        if (s.failedProbes > 0)
            faults.push_back(name + std::to_string(s.failedProbes) + " look-ahead copies of the game failed");
        const std::array<int, 3>& t = s.targets;
        if (!(t[0] > 0 && t[0] < t[1] && t[1] < t[2]))
            faults.push_back(name + "star targets out of order (" + std::to_string(t[0]) + ", " +
                             std::to_string(t[1]) + ", " + std::to_string(t[2]) + ")");
        const int need = RequiredWins(s.level, s.runs);
        if (s.wins < need)
            faults.push_back(name + "won " + std::to_string(s.wins) + " of " + std::to_string(s.runs) +
                             " runs, needs " + std::to_string(need));
        if (s.runs < kSeedsForStars || s.wins == 0) continue;
        ++judged;
        const int medianStars = LevelProgress::StarsFor(s.medianScore, t);
        if (medianStars != 2)
            faults.push_back(name + "the median winning score " + std::to_string(s.medianScore) + " earns " +
                             std::to_string(medianStars) + " stars, not 2");
        if (s.maxScore >= t[2]) ++threeStars;
    }
    // Three stars within the bot's reach on most levels.
    if (judged > 0 && threeStars * 2 <= judged)
        faults.push_back("three stars reached on only " + std::to_string(threeStars) + " of " +
                         std::to_string(judged) + " levels");
    return faults;
}

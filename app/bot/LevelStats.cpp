/*
 * Groups campaign runs by level and reduces each group to one summary of counts, medians and score
 * extremes. Level data comes from the preloaded map table first, and gaps in moves and kids are
 * filled from the runs themselves. A run with an error is only counted; the others feed the list
 * of played runs, and the won ones also the score and star figures. The summaries come out in
 * ascending level order.
 */
#include "app/bot/LevelStats.h"

#include <algorithm>
#include <map>

#include "board/GlobalData.h"

namespace {
int Median(std::vector<int> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Takes the lower middle of an even count, so the result is a value that really occurred: 4
    // entries give index 1.
    return v[(v.size() - 1) / 2];
}
}  // namespace

std::vector<LevelStats> LevelStats::From(const std::vector<CampaignRun>& runs) {
    // Holds pointers into runs, which must stay unchanged while this map is in use.
    std::map<int, std::vector<const CampaignRun*>> byLevel;
    for (const CampaignRun& r : runs) byLevel[r.result.level].push_back(&r);
    std::vector<LevelStats> out;
    for (const auto& [level, list] : byLevel) {
        LevelStats s;
        s.level = level;
        if (const auto it = GlobalData::PreloadedMapData.find(level); it != GlobalData::PreloadedMapData.end()) {
            s.moves = it->second.moves;
            s.targets = it->second.targets;
            s.kids = it->second.target;
        }
        std::vector<int> winShots, allShots, stars;
        for (const CampaignRun* r : list) {
            ++s.runs;
            if (!r->error.empty()) {
                ++s.errors;
                if (s.firstError.empty()) s.firstError = r->error;
                // A failed run stays in the run count, so winRate treats it as not won, but it
                // never reaches played.
                continue;
            }
            s.failedProbes += r->result.failedProbes;
            // Runs read back from a file played levels the table may not hold.
            if (s.moves == 0) s.moves = r->result.moves;
            if (s.kids == 0) s.kids = r->result.target;
            allShots.push_back(r->result.shotsUsed);
            const bool won = r->result.outcome == "won";
            s.played.push_back({r->result.seed, won, won ? r->result.shotsNeeded : 0, r->result.score, r->result.moves});
            if (!won) continue;
            ++s.wins;
            s.winningScores.push_back(r->result.score);
            winShots.push_back(r->result.shotsUsed);
            stars.push_back(r->result.stars);
            if (r->result.stars >= 3) ++s.threeStarRuns;
        }
        std::sort(s.winningScores.begin(), s.winningScores.end());
        s.medianScore = Median(s.winningScores);
        s.maxScore = s.winningScores.empty() ? 0 : s.winningScores.back();
        s.minScore = s.winningScores.empty() ? 0 : s.winningScores.front();
        s.medianShotsUsed = Median(winShots.empty() ? allShots : winShots);
        s.medianStars = Median(stars);
        out.push_back(std::move(s));
    }
    return out;
}

/*
 * Plays each queued level and seed in its own forked worker and gathers the results. Run loads the
 * level table, fills a queue and keeps up to jobs workers going. A worker plays its pair with
 * PlayOne, sends the result down a pipe as one JSON line and exits; the parent polls the pipes,
 * collects bytes until end of file, then reaps the child and parses the line. PlayOne changes
 * process-wide state in a fixed order: data path, reloads, stock, trimmed table, then play.
 */
#include "app/bot/BotCampaign.h"

#include "app/bot/BotBoosters.h"
#include <malloc.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <deque>
#include <nlohmann/json.hpp>

#include "app/bot/BotFork.h"
#include "board/GlobalData.h"
#include "board/PlayerPrefs.h"
#include "engine/Application.h"
#include "engine/PreferenceStore.h"
#include "engine/Random.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Job {
    int level = 0;
    std::uint64_t seed = 0;
};

// The parent's side of one child: fd is the read end of its pipe, and out gathers the line, which
// may arrive over several reads.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    Job job;
    std::string out;
    Clock::time_point started;
};

double Since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

}  // namespace

std::string BotCampaign::ToJsonLine(const CampaignRun& run, bool withScript) {
    const BotLevelResult& r = run.result;
    nlohmann::ordered_json j;
    j["level"] = r.level;
    j["seed"] = r.seed;
    j["model"] = r.model;
    j["outcome"] = run.error.empty() ? r.outcome : "error";
    j["score"] = r.score;
    j["stars"] = r.stars;
    j["shotsUsed"] = r.shotsUsed;
    j["frames"] = r.frames;
    j["shotsLeft"] = r.shotsLeft;
    j["moves"] = r.moves;
    j["rescued"] = r.rescued;
    j["target"] = r.target;
    // needed, way and failedProbes are left out when they say nothing, and FromJsonLine then falls
    // back to 0, -1 and 0; both sides must agree on these defaults.
    if (r.shotsNeeded > 0) j["needed"] = r.shotsNeeded;
    j["probes"] = r.probes;
    if (r.way >= 0) j["way"] = r.way;
    j["traces"] = {r.tracesRight, r.tracesChecked};
    if (r.failedProbes > 0) j["failedProbes"] = r.failedProbes;
    // Keeps milliseconds: 12.34567 is written as 12.346.
    j["seconds"] = std::round(run.seconds * 1000.0) / 1000.0;
    if (!run.error.empty()) j["error"] = run.error;
    if (withScript) j["script"] = r.script;
    // Indent -1 keeps everything on one line, and the replace handler substitutes invalid UTF-8
    // where dump would otherwise throw.
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Throws on malformed JSON, a missing required key or a wrong type; finish turns that into a
// failed run. Keys read with value() are optional.
CampaignRun BotCampaign::FromJsonLine(const std::string& line) {
    CampaignRun run;
    const nlohmann::json j = nlohmann::json::parse(line);
    BotLevelResult& r = run.result;
    r.level = j.at("level").get<int>();
    r.seed = j.at("seed").get<std::uint64_t>();
    r.outcome = j.at("outcome").get<std::string>();
    r.score = j.at("score").get<int>();
    r.stars = j.at("stars").get<int>();
    r.shotsUsed = j.at("shotsUsed").get<int>();
    r.frames = j.at("frames").get<std::uint64_t>();
    r.shotsLeft = j.value("shotsLeft", 0);
    r.moves = j.value("moves", 0);
    r.rescued = j.value("rescued", 0);
    r.target = j.value("target", 0);
    r.shotsNeeded = j.value("needed", 0);
    r.model = j.value("model", std::string());
    r.probes = j.value("probes", 0L);
    r.way = j.value("way", -1);
    r.failedProbes = j.value("failedProbes", 0L);
    if (j.contains("traces")) {
        r.tracesRight = j.at("traces").at(0).get<long>();
        r.tracesChecked = j.at("traces").at(1).get<long>();
    }
    run.seconds = j.value("seconds", 0.0);
    run.error = j.value("error", std::string());
    if (j.contains("script")) r.script = j.at("script").get<std::vector<std::string>>();
    return run;
}

CampaignRun BotCampaign::PlayOne(const CampaignOptions& options, int level, std::uint64_t seed,
                                 const std::filesystem::path& dataDir) {
    const Clock::time_point start = Clock::now();
    CampaignRun run;
    // Filled in before anything can fail, so a run that returns early or throws still says which
    // pair it was.
    run.result.level = level;
    run.result.seed = seed;
    // The path is set before the stores reload, so that they read from this run's folder. An empty
    // dataDir leaves the current path alone.
    if (!dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
        engine::Application::SetPersistentDataPath(dataDir);
    }
    // A fresh start of the game, as the simulator makes one.
    Utilities::PlayerPrefs::Reload();
    engine::PreferenceStore::Reload();
    if (options.boosters) BotBoosters::Stock();
    // Also guards the at(level) further down, which stands outside the try block.
    if (!GlobalData::PreloadedMapData.count(level)) {
        run.error = "level " + std::to_string(level) + " not loaded";
        if (const auto& e = GlobalData::LastLoadError()) run.error += std::string(": ") + e->what();
        return run;
    }
    GlobalData::SetCurrentLevel(level);
    GlobalData::gameMode = GlobalData::PUZZLE_MODE;
    // Every look-ahead copies this process: the smaller it is, the quicker.
    for (auto it = GlobalData::PreloadedMapData.begin(); it != GlobalData::PreloadedMapData.end();)
        it = it->first == level ? std::next(it) : GlobalData::PreloadedMapData.erase(it);
    ::malloc_trim(0);
    // Changed before any trial is forked, so the trials and the real run play with the same
    // budget.
    if (options.budget > 0) GlobalData::PreloadedMapData.at(level).moves = options.budget;
    try {
        BotLevelOptions o;
        o.level = level;
        o.seed = seed;
        o.maxSeconds = options.maxSeconds;
        o.boosters = options.boosters;
        // The last way is the fallback, never tried beforehand. With three ways, 0 and 1 would get
        // a trial and 2 would be played if neither won.
        int way = BotPlanner::kExpertWays - 1;
        if (options.model == BotModel::Expert) {
            // Each cheap way is played to its end in a copy of this process
            // first; the first that wins is played for real.
            for (int w = 0; w + 1 < BotPlanner::kExpertWays; ++w) {
                // The trial gets the same options, seed and planner arguments as the real run, so
                // its win can be repeated. An empty answer, from a copy that failed, counts as not
                // won.
                const std::optional<std::string> outcome = BotFork::Run([&o, w, seed, level] {
                    BotLevel trial(o);
                    const std::unique_ptr<BotPlanner> p = BotPlanner::MakeExpert(w, seed, level);
                    return trial.Play(*p).outcome;
                });
                if (outcome && *outcome == "won") {
                    way = w;
                    break;
                }
            }
        }
        BotLevel bot(o);
        const std::unique_ptr<BotPlanner> planner =
            options.model == BotModel::Expert ? BotPlanner::MakeExpert(way, seed, level) : BotPlanner::Make(options.model, seed, level);
        // Replaces the whole result, so way and model must be set afterwards. Its probe count
        // includes the trial copies forked above, since the counter belongs to the process.
        run.result = bot.Play(*planner);
        if (options.model == BotModel::Expert) run.result.way = way;
    } catch (const std::exception& e) {
        run.error = std::string("the run failed: ") + e.what();
    }
    run.result.model = std::string(ModelName(options.model));
    run.seconds = Since(start);
    return run;
}

std::vector<CampaignRun> BotCampaign::Run(const CampaignOptions& options, const Progress& progress) {
    // The table is read once here; every worker inherits it.
    engine::Random::Seed(options.firstSeed);
    GlobalData::LoadLevelData();

    std::deque<Job> queue;
    // Levels 3 and 5 with two seeds from 10 are queued as 3/10, 3/11, 5/10, 5/11.
    for (int level : options.levels)
        for (int s = 0; s < options.seeds; ++s) queue.push_back({level, options.firstSeed + static_cast<std::uint64_t>(s)});
    const int total = static_cast<int>(queue.size());
    std::vector<CampaignRun> runs;
    std::vector<Worker> workers;
    // With no slot at all, nothing would be launched and the main loop would spin forever.
    const int jobs = std::max(1, options.jobs);

    const auto launch = [&](const Job& job) {
        int fds[2];
        Worker w;
        w.job = job;
        w.started = Clock::now();
        const std::filesystem::path dataDir =
            options.dataRoot.empty() ? std::filesystem::path()
                                     : options.dataRoot / ("level-" + std::to_string(job.level) + "-seed-" +
                                                           std::to_string(job.seed));
        // Text still buffered at the fork would exist in both processes and could be printed
        // twice.
        std::fflush(nullptr);
        if (::pipe(fds) == 0) {
            w.pid = ::fork();
            if (w.pid == 0) {
                ::close(fds[0]);
                // The inherited read ends of other workers' pipes are of no use here; held open,
                // they would hide from those workers that their reader had gone.
                for (const Worker& other : workers) ::close(other.fd);
                const std::string line = ToJsonLine(PlayOne(options, job.level, job.seed, dataDir), true) + "\n";
                std::size_t done = 0;
                // A pipe may take only part of a long line, so writing resumes at done.
                while (done < line.size()) {
                    const ssize_t n = ::write(fds[1], line.data() + done, line.size() - done);
                    if (n < 0 && errno == EINTR) continue;
                    if (n <= 0) ::_exit(1);
                    done += static_cast<std::size_t>(n);
                }
                ::_exit(0);
            }
            ::close(fds[1]);
            // The parent's write end is closed by now, before any later fork; a copy left open
            // would hold back the end of file that marks this worker as done.
            if (w.pid < 0) ::close(fds[0]);
            else w.fd = fds[0];
        }
        // A failed pipe also lands here, as pid is still -1. The pair is recorded as finished, not
        // retried, so the progress count still reaches total.
        if (w.pid < 0) {
            CampaignRun failed;
            failed.result.level = job.level;
            failed.result.seed = job.seed;
            failed.error = "no worker process could be made";
            runs.push_back(failed);
            if (progress) progress(runs.back(), static_cast<int>(runs.size()), total);
            return;
        }
        workers.push_back(std::move(w));
    };

    // Called once the pipe has ended, so the wait is for a child that is already leaving.
    const auto finish = [&](Worker& w) {
        ::close(w.fd);
        int status = 0;
        while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        CampaignRun run;
        try {
            // A bad exit, an empty answer and an unparsable line all share the handler below,
            // which takes level and seed from the job.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || w.out.empty()) throw std::runtime_error("worker died");
            run = FromJsonLine(w.out);
        } catch (const std::exception&) {
            run.result.level = w.job.level;
            run.result.seed = w.job.seed;
            run.error = WIFSIGNALED(status) ? "the worker was killed by signal " + std::to_string(WTERMSIG(status))
                                            : "the worker ended without a result";
            run.seconds = Since(w.started);
        }
        runs.push_back(std::move(run));
        if (progress) progress(runs.back(), static_cast<int>(runs.size()), total);
    };

    while (!queue.empty() || !workers.empty()) {
        while (!queue.empty() && static_cast<int>(workers.size()) < jobs) {
            const Job job = queue.front();
            queue.pop_front();
            launch(job);
        }
        // Every launch failed: poll with no descriptors and no timeout would never return.
        if (workers.empty()) continue;
        std::vector<pollfd> fds;
        for (const Worker& w : workers) fds.push_back({w.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        // Goes backwards because erase shifts only later workers, already handled. With three
        // workers, erasing 1 moves 2 into its place and the loop goes on to 0, so fds[i] still
        // matches workers[i].
        for (std::size_t i = workers.size(); i-- > 0;) {
            // A closed, drained pipe may report only POLLHUP; the read then returns 0 and the
            // worker is finished.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[8192];
            const ssize_t n = ::read(workers[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                workers[i].out.append(buffer, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            finish(workers[i]);
            workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    // Runs arrive in finishing order, which varies with timing.
    std::sort(runs.begin(), runs.end(), [](const CampaignRun& a, const CampaignRun& b) {
        return a.result.level != b.result.level ? a.result.level < b.result.level : a.result.seed < b.result.seed;
    });
    return runs;
}

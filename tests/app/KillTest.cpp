// Saves against SIGKILL: a child process saves over and over (and, in the
// second test, wins a level through `sim`), is killed at random moments, and
// after every kill the next start must find each save whole, either as it
// was or as it was going to be, with the game's two files agreeing and no
// temporary files piling up.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board/PlayerPrefs.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/PreferenceStore.h"
#include "tests/app/CliRun.h"

namespace fs = std::filesystem;
using Utilities::PlayerPrefs;

namespace {

// 200 kills each in the optimised build. The sanitizer build runs the same
// save path ten times slower, so it kills fewer times: it is there for
// what the sanitizers see, the optimised run for the count. BL_KILL_ROUNDS
// sets the number either way.
int Rounds() {
    const char* env = std::getenv("BL_KILL_ROUNDS");
    const int n = env ? std::atoi(env) : 0;
#ifdef BL_SANITIZED
    constexpr int kDefault = 40;
#else
    constexpr int kDefault = 200;
#endif
    return n > 0 ? n : kDefault;
}

constexpr int kLevels = 40;

int TemporaryFiles(const fs::path& dir) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(dir))
        if (engine::AtomicFile::IsTemporaryName(e.path().filename().string())) ++n;
    return n;
}

// A fresh start of the game on the folder: what it finishes and reads. The
// killed process's lock goes with the last of its tasks (a sanitizer's
// helper may outlive it by a moment), so the start waits for it.
void StartAgain(const fs::path& dir) {
    engine::DataFolder::Close();
    auto status = engine::DataFolder::Open(dir).status;
    for (int tries = 0; status == engine::DataFolder::Status::Locked && tries < 500; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        status = engine::DataFolder::Open(dir).status;
    }
    ASSERT_EQ(status, engine::DataFolder::Status::Ready);
    PlayerPrefs::Reload();
    engine::PreferenceStore::Reload();
}

class KillTest : public ::testing::Test {
protected:
    void TearDown() override {
        engine::DataFolder::Close();
        engine::Log::Clear();
    }
    cli::CliFolder dir_;
    std::mt19937 random_{20261225};
};

// The child: generation after generation, every level's star count, a
// large text and the coin balance, written as one unit as a win is. It
// tells the parent through `ready` once the folder is open, so the kill
// falls among the writes and not in the start, however slow the build.
[[noreturn]] void SaveForever(const fs::path& dir, int ready) {
    engine::DataFolder::Close();
    if (engine::DataFolder::Open(dir).status != engine::DataFolder::Status::Ready) ::_exit(3);
    PlayerPrefs::Reload();
    engine::PreferenceStore::Reload();
    const char byte = 1;
    if (::write(ready, &byte, 1) != 1) ::_exit(5);
    ::close(ready);
    const std::string filler(64 * 1024, 'f');
    for (int g = PlayerPrefs::GetInt("Generation") + 1;; ++g) {
        PlayerPrefs::SetInt("Generation", g);
        for (int level = 1; level <= kLevels; ++level) PlayerPrefs::SetInt("LevelStar-" + std::to_string(level), g);
        PlayerPrefs::SetString("Filler", filler + std::to_string(g));
        engine::PreferenceStore::SetInt("coin", g);
        const auto coin = engine::PreferenceStore::Pending();
        if (!coin || !coin->ready || !PlayerPrefs::FlushWith({coin->file})) ::_exit(4);
        engine::PreferenceStore::MarkSaved(*coin);
    }
}

TEST_F(KillTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewUnit) {
    const fs::path data = dir_.data();
    int last = 0;
    int killedMidWrite = 0;
    std::uniform_int_distribution<int> delay(0, 20000);  // microseconds
    for (int round = 0; round < Rounds(); ++round) {
        engine::DataFolder::Close();  // the child takes the lock
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(ready[0]);
            SaveForever(data, ready[1]);
        }
        ::close(ready[1]);
        char byte = 0;
        const bool started = ::read(ready[0], &byte, 1) == 1;
        ::close(ready[0]);
        if (started) std::this_thread::sleep_for(std::chrono::microseconds(delay(random_)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own: " << status;

        const int leftovers = TemporaryFiles(data);
        EXPECT_LE(leftovers, 3) << "round " << round;  // the two files and the journal at most, never a pile
        killedMidWrite += leftovers > 0 || fs::exists(data / std::string(engine::AtomicFile::kJournalName));
        StartAgain(data);
        EXPECT_EQ(TemporaryFiles(data), 0);

        const int g = PlayerPrefs::GetInt("Generation");
        SCOPED_TRACE("round " + std::to_string(round) + ", generation " + std::to_string(g));
        EXPECT_GE(g, last) << "a save went back";
        EXPECT_EQ(engine::PreferenceStore::GetInt("coin"), g) << "stars and coins from different saves";
        for (int level = 1; level <= kLevels; ++level)
            ASSERT_EQ(PlayerPrefs::GetInt("LevelStar-" + std::to_string(level)), g) << "level " << level;
        if (g > 0) {
            EXPECT_EQ(PlayerPrefs::GetString("Filler").size(), 64u * 1024 + std::to_string(g).size());
        }
        last = g;
    }
    EXPECT_GT(last, 0) << "no save ever finished";
    EXPECT_GT(killedMidWrite, 0) << "no kill landed inside a write; the test proved nothing";
    std::printf("%d kills, %d inside a write, last generation %d\n", Rounds(), killedMidWrite, last);
}

TEST_F(KillTest, AWinKilledAtAnyMomentKeepsStarsAndCoinsTogether) {
    const fs::path data = dir_.data();
    const std::vector<std::string> args = {BL_CLI_PATH, "--data-dir", data.string(), "sim", "--level-file",
                                           cli::Fixture("sim_rescue.json").string(), "--script",
                                           cli::ScriptFixture("rescue.txt").string()};
    const auto run = [&args](bool wait) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            // Quiet: only the files matter here.
            std::freopen("/dev/null", "w", stdout);
            std::freopen("/dev/null", "w", stderr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        if (wait) {
            int status = 0;
            ::waitpid(pid, &status, 0);
        }
        return pid;
    };
    const auto clear = [&data] {
        engine::DataFolder::Close();
        for (const auto& e : fs::directory_iterator(data)) fs::remove_all(e.path());
    };
    // How long a whole run takes now: timed again every few rounds, as the
    // machine's load (other tests beside this one) changes it.
    const auto timeWhole = [&] {
        clear();
        const auto start = std::chrono::steady_clock::now();
        run(true);
        return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    };
    long whole = timeWhole();
    StartAgain(data);
    ASSERT_EQ(engine::PreferenceStore::GetInt("coin"), 3) << "the level is won with three stars";

    // Every round starts from no progress, so each kill must leave either
    // nothing of the win or all of it. Half the kills fall late in the run,
    // where the win is saved (or just after it ended).
    int wins = 0;
    for (int round = 0; round < Rounds(); ++round) {
        if (round > 0 && round % 20 == 0) whole = timeWhole();
        std::uniform_int_distribution<long> anywhere(0, whole);
        std::uniform_int_distribution<long> late(whole * 3 / 4, whole * 3 / 2);
        clear();
        const pid_t pid = run(false);
        std::this_thread::sleep_for(std::chrono::microseconds(round % 2 ? late(random_) : anywhere(random_)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0);
        }

        EXPECT_LE(TemporaryFiles(data), 3);
        StartAgain(data);
        EXPECT_EQ(TemporaryFiles(data), 0);
        const int coins = engine::PreferenceStore::GetInt("coin");
        const int stars = PlayerPrefs::GetInt("LevelStar-1");
        const bool unlocked = PlayerPrefs::GetBool("LevelUnlocked-2");
        SCOPED_TRACE("round " + std::to_string(round));
        const bool none = coins == 0 && stars == 0 && !unlocked;
        const bool all = coins == 3 && stars == 3 && unlocked;
        EXPECT_TRUE(none || all) << "coins " << coins << ", stars " << stars << ", unlocked " << unlocked;
        wins += all;
    }
    EXPECT_GT(wins, 0);
    EXPECT_LT(wins, Rounds());
    std::printf("%d kills over runs of %ld us at the last timing, %d kept the win\n", Rounds(), whole, wins);
}

}  // namespace

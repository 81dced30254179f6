// The command line when the saves cannot be made: a read-only or full data
// folder, a data folder that is no folder, a second copy of the game, and
// what killed writers leave behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/app/CliRun.h"

namespace fs = std::filesystem;

namespace {

using cli::CliResult;
using cli::Fixture;
using cli::ReadText;
using cli::ScriptFixture;

// Gives every test its own data folder and runs the game on it as a separate process, so limits,
// locks and permissions act on it as they would on a real launch.
class SaveFaultsTest : public ::testing::Test {
protected:
    // The launcher is a command put in front of the game, used to start it as another user; it is
    // empty by default.
    CliResult Here(const std::vector<std::string>& args, const std::vector<std::string>& launcher = {}) {
        std::vector<std::string> all = {"--data-dir", dir_.data().string(), "--content", dir_.content().string()};
        all.insert(all.end(), args.begin(), args.end());
        return cli::RunCli(dir_ / "", all, std::nullopt, launcher);
    }
    // Plays a scripted level through to a win, which makes the game save. The exit code therefore
    // tells whether the save worked: 0 if it did, 1 if it did not.
    CliResult WinLevel(const std::vector<std::string>& launcher = {}) {
        return Here({"sim", "--level-file", Fixture("sim_rescue.json").string(), "--script",
                     ScriptFixture("rescue.txt").string()},
                    launcher);
    }
    // Directory iteration has no set order, so the names are sorted to allow comparison. Hidden
    // files such as .lock are included.
    std::vector<std::string> DataFiles() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_.data())) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    cli::CliFolder dir_;
};

TEST_F(SaveFaultsTest, AReadOnlyDataFolderFailsTheWinAndKeepsTheOldSave) {
    ASSERT_EQ(Here({"prefs", "set", "LevelStar-1", "int", "1"}).exitCode, 0);
    const std::string before = ReadText(dir_.data() / "PlayerPrefs.txt");
    // The outer folder must be open to others, or a game running as another user could not reach
    // the data folder inside it.
    fs::permissions(dir_ / "", fs::perms(0755));
    // Reading and entering stay allowed, but no file can be created, replaced or removed in the
    // folder.
    fs::permissions(dir_.data(), fs::perms(0555));
    // Root writes anywhere; the game, run as nobody, cannot.
    std::vector<std::string> launcher;
    if (::geteuid() == 0) launcher = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "--"};
    // Made in advance because the other user has no right to create files in the outer folder.
    for (const auto& p : {dir_ / "stdout", dir_ / "stderr"}) std::ofstream(p).close();

    const CliResult r = WinLevel(launcher);
    // Write permission is put back before the checks, since files in a folder without it cannot be
    // removed afterwards.
    fs::permissions(dir_.data(), fs::perms(0755));
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("not saved"), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(dir_.data() / "PlayerPrefs.txt"), before);
}

TEST_F(SaveFaultsTest, AFullDiskFailsTheWinAndKeepsTheOldSave) {
    // A save larger than the file-size limit the game runs under: its
    // writes fail as on a full disk.
    const std::string big(120 * 1024, 'x');
    // Saved before the limit is lowered. At 120 KiB it is well over the 48 KiB limit set below,
    // yet still under the 128 KiB Linux allows for a single argument.
    ASSERT_EQ(Here({"prefs", "set", "Filler", "string", big}).exitCode, 0);
    const std::string before = ReadText(dir_.data() / "PlayerPrefs.txt");

    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit small = old;
    // Only the soft limit changes; the hard one stays, so the old value can be restored without
    // special rights.
    small.rlim_cur = 48 * 1024;
    // The ignored signal and the file-size limit are both inherited by the game process. They also
    // bind this test process, so both are undone right after the run.
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of killing
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const CliResult r = WinLevel();
    ::setrlimit(RLIMIT_FSIZE, &old);
    ::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("not saved"), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(dir_.data() / "PlayerPrefs.txt"), before);
    // A save that failed halfway must not leave its temporary file behind.
    for (const std::string& name : DataFiles()) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
}

TEST_F(SaveFaultsTest, ADataFolderThatIsNoFolderIsAnError) {
    std::ofstream(dir_ / "a-file") << "x";
    for (const std::string& bad : {std::string(), (dir_ / "a-file").string()}) {
        SCOPED_TRACE(bad);
        // A refusal has to be told apart from a dump of an empty store, hence exit code 2, one
        // line on stderr and nothing on stdout.
        const CliResult r = dir_.Run({"--data-dir", bad, "prefs", "dump"});
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.ErrLineCount(), 1u) << r.err;
        EXPECT_TRUE(r.out.empty()) << r.out;
    }
}

TEST_F(SaveFaultsTest, ASecondCopyIsToldAndOverwritesNothing) {
    ASSERT_EQ(Here({"prefs", "set", "LevelStar-1", "int", "3"}).exitCode, 0);
    // This test holds the lock as a running game would.
    const int fd = ::open((dir_.data() / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    // The lock belongs to this open of the file, so the game's own open of .lock conflicts with
    // it, and O_CLOEXEC keeps the descriptor from passing to the child. LOCK_NB makes an
    // unexpected holder fail the test instead of hanging it.
    ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

    const CliResult set = Here({"prefs", "set", "LevelStar-1", "int", "1"});
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_NE(set.err.find("another copy of the game"), std::string::npos) << set.err;
    const CliResult win = WinLevel();
    EXPECT_EQ(win.exitCode, 1) << win.err;
    // Reading still works while the lock is held, and the value 3 shows that neither the set nor
    // the win replaced it.
    const CliResult get = Here({"prefs", "get", "LevelStar-1"});
    EXPECT_EQ(get.out, "3\n");
    ::close(fd);
    // Closing the descriptor released the lock, so the same win now saves.
    EXPECT_EQ(WinLevel().exitCode, 0);
}

TEST_F(SaveFaultsTest, LeftoversOfKilledSavesAreRemovedAtStart) {
    // Temporary names are a dot, the target file's name, ".tmp-" and six characters; one is
    // planted for each of three different files.
    for (const char* name : {".PlayerPrefs.txt.tmp-Ab12Cd", ".preferences.json.tmp-000111", ".device-id.tmp-qwerty"})
        std::ofstream(dir_.data() / name) << std::string(4096, 'z');
    // Even a command that only reads clears the leftovers. The lock file it creates stays in the
    // folder.
    ASSERT_EQ(Here({"prefs", "dump"}).exitCode, 0);
    EXPECT_EQ(DataFiles(), (std::vector<std::string>{".lock"}));
}

}  // namespace

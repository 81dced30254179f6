#pragma once
// Runs the real bubble-lanterns executable for the command-line tests: an
// argument vector straight to posix_spawn (no shell, so no quoting), stdin
// from a given text or /dev/null, and stdout, stderr and the exit code back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/board/LevelFiles.h"

extern char** environ;

namespace cli {

using levelfiles::Fixture;  // a level under tests/fixtures/levels
using levelfiles::ReadText;

inline std::filesystem::path ScriptFixture(const std::string& name) {
    return std::filesystem::path(BL_FIXTURES_DIR) / "scripts" / name;
}

struct CliResult {
    int exitCode = -1;  // -1 when the tool did not exit on its own
    std::string out;
    std::string err;

    std::vector<std::string> OutLines() const { return Lines(out); }
    std::size_t ErrLineCount() const { return Lines(err).size(); }
    static std::vector<std::string> Lines(const std::string& text) {
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) lines.push_back(l);
        return lines;
    }
};

// bubble-lanterns <args...>, waited for. Output goes through files in
// `scratch` rather than pipes, so a long run cannot stall on a full pipe.
// `launcher` goes before the tool (e.g. a command that drops privileges).
inline CliResult RunCli(const std::filesystem::path& scratch, const std::vector<std::string>& args,
                        const std::optional<std::string>& input = std::nullopt,
                        const std::vector<std::string>& launcher = {}) {
    std::vector<std::string> words = args;
    words.insert(words.begin(), BL_CLI_PATH);
    words.insert(words.begin(), launcher.begin(), launcher.end());
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    const std::filesystem::path out = scratch / "stdout", err = scratch / "stderr", in = scratch / "stdin";
    if (input) std::ofstream(in, std::ios::binary) << *input;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input ? in.c_str() : "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    CliResult r;
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        ADD_FAILURE() << "cannot start " << BL_CLI_PATH;
        return r;
    }
    int status = 0;
    pid_t waited = -1;
    do waited = waitpid(pid, &status, 0);
    while (waited == -1 && errno == EINTR);
    if (waited != pid) {
        ADD_FAILURE() << "lost " << BL_CLI_PATH;
        return r;
    }
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = ReadText(out);
    r.err = ReadText(err);
    return r;
}

// A throw-away folder the tool runs against: data/ for its saves and an
// empty content tree, removed with the test.
class CliFolder {
public:
    CliFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bl-cli-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        root_ = pattern;
        std::filesystem::create_directories(root_ / "content" / "levels" / "json");
        std::filesystem::create_directories(root_ / "data");
    }
    ~CliFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    CliFolder(const CliFolder&) = delete;
    CliFolder& operator=(const CliFolder&) = delete;

    std::filesystem::path operator/(const std::string& name) const { return root_ / name; }
    std::filesystem::path data() const { return root_ / "data"; }
    std::filesystem::path content() const { return root_ / "content"; }

    // The tool as-is, its scratch files kept in this folder.
    CliResult Run(const std::vector<std::string>& args, const std::optional<std::string>& input = std::nullopt) const {
        return RunCli(root_, args, input);
    }
    // The tool pointed at this folder's data and content.
    CliResult RunHere(const std::vector<std::string>& args,
                      const std::optional<std::string>& input = std::nullopt) const {
        std::vector<std::string> all = {"--data-dir", data().string(), "--content", content().string()};
        all.insert(all.end(), args.begin(), args.end());
        return Run(all, input);
    }

private:
    std::filesystem::path root_;
};

}  // namespace cli

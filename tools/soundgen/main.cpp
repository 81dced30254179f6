// soundgen: synthesises every sound effect and music loop of the game.
//
//   soundgen OUTDIR          write OUTDIR/*.wav and OUTDIR/manifest.json
//   soundgen --check DIR     verify a folder written by the above
//
// Everything is computed from fixed seeds, so two runs write the same bytes.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <string>
#include <vector>

#include "CueCatalogue.h"
#include "Sound.h"
#include "SoundChecker.h"
#include "WavFile.h"

namespace {
int Usage() {
    std::cerr << "usage: soundgen OUTDIR | soundgen --check DIR\n";
    return 2;
}

int Generate(const std::filesystem::path& dir) {
    using namespace soundgen;
    const auto started = std::chrono::steady_clock::now();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::cerr << "soundgen: cannot create " << dir << ": " << ec.message() << "\n";
        return 1;
    }
    // Each cue is independent, so they render side by side; the bytes do not
    // depend on the order they finish in.
    std::vector<std::future<std::uintmax_t>> jobs;
    for (const Cue& cue : CueCatalogue::All()) {
        jobs.push_back(std::async(std::launch::async, [&dir, &cue]() -> std::uintmax_t {
            const Sound sound = CueCatalogue::Build(cue);
            const auto path = dir / std::string(cue.file);
            if (!WavFile::Write(path.string(), sound)) return 0;
            return std::filesystem::file_size(path);
        }));
    }
    std::uintmax_t total = 0;
    bool ok = true;
    for (std::size_t i = 0; i < jobs.size(); ++i) {
        const std::uintmax_t size = jobs[i].get();
        if (size == 0) {
            std::cerr << "soundgen: cannot write " << CueCatalogue::All()[i].file << "\n";
            ok = false;
        }
        total += size;
    }
    if (!ok) return 1;
    // Written last: its presence means the folder is complete.
    std::ofstream manifest(dir / "manifest.json", std::ios::trunc);
    manifest << CueCatalogue::ManifestJson();
    if (!manifest) {
        std::cerr << "soundgen: cannot write manifest.json\n";
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soundgen: %zu sounds, %.2f MB in %s (%.2f s)\n", jobs.size(), static_cast<double>(total) / 1e6,
                dir.string().c_str(), seconds);
    return 0;
}

int Check(const std::string& dir) {
    const std::vector<std::string> problems = soundgen::SoundChecker::CheckFolder(dir, std::cout);
    for (const auto& p : problems) std::cerr << "FAIL " << p << "\n";
    std::cout << (problems.empty() ? "all sounds pass\n" : std::to_string(problems.size()) + " problem(s)\n");
    return problems.empty() ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--check") return Check(args[1]);
    if (args.size() == 1 && !args[0].empty() && args[0][0] != '-') return Generate(args[0]);
    return Usage();
}

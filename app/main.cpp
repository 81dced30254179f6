/*
 * Turns the command line into a CommandContext and runs one registered command with it. The folder
 * options and the first plain word are picked out, and what remains goes to the command in its
 * original order. The command is looked up before the data folder is opened, so a mistyped name
 * ends the program without opening one. After that the content root is set, and the command's
 * result becomes the exit code.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "app/CommandRegistry.h"
#include "engine/Application.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#ifdef BL_HAVE_SDL
#include "engine/sdl/SdlImageDecoder.h"
#endif

namespace {
void Usage() {
    std::fprintf(stderr, "usage: bubble-lanterns [--data-dir DIR] [--content DIR] COMMAND ...\ncommands:\n");
    for (const auto& [name, e] : CommandRegistry::All()) std::fprintf(stderr, "  %s\n", e.usage.c_str());
}
}  // namespace

int main(int argc, char** argv) {
    CommandContext ctx;
    ctx.contentDir = BL_DEFAULT_CONTENT_DIR;
    ctx.assetsDir = BL_DEFAULT_ASSETS_DIR;
    std::string command;
    bool dataDirGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // These options are recognised on either side of the command name, so no command can have
        // an option of its own with one of these names.
        if ((a == "--data-dir" || a == "--content" || a == "--assets") && i + 1 < argc) {
            dataDirGiven = dataDirGiven || a == "--data-dir";
            (a == "--data-dir" ? ctx.dataDir : a == "--content" ? ctx.contentDir : ctx.assetsDir) = argv[++i];
        } else if (a == "--data-dir" || a == "--content" || a == "--assets") {
            std::fprintf(stderr, "option %s needs a folder\n", a.c_str());
            return 2;
        } else if (command.empty() && !a.starts_with("--")) {
            // A command's own options must follow its name: in "--seed 5 sim" the 5 would be taken
            // as the command.
            command = a;
        } else {
            ctx.args.push_back(a);
        }
    }
    if (command.empty()) command = "play";
    auto& all = CommandRegistry::All();
    auto it = all.find(command);
    if (it == all.end()) {
        std::fprintf(stderr, "unknown command: %s\n", command.c_str());
        Usage();
        return 2;
    }
    // An empty --data-dir is a mistake, not a request for the home folder.
    if (!dataDirGiven) ctx.dataDir = engine::Application::PersistentDataPath().string();
    const auto folder = engine::DataFolder::Open(ctx.dataDir);
    if (folder.status == engine::DataFolder::Status::Unusable) {
        std::fprintf(stderr, "%s\n", folder.message.c_str());
        return 2;
    }
    // The second copy runs, reads and says why nothing it does is kept.
    if (folder.status == engine::DataFolder::Status::Locked) std::fprintf(stderr, "%s\n", folder.message.c_str());
    // Read back after Open so that the command gets the path the engine reports, not the text that
    // was typed.
    ctx.dataDir = engine::Application::PersistentDataPath().string();
    engine::Resources::SetContentRoot(ctx.contentDir);
#ifdef BL_HAVE_SDL
    // Downloaded pictures are decoded in memory, in the window and headless alike.
    engine::SdlImageDecoder::Install();
#endif
    return it->second.run(ctx);
}

#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

// The subcommands of `bubble-lanterns`. Each command's source file registers
// it with a static CommandRegistration, so adding a command touches no list.
struct CommandContext {
    std::vector<std::string> args;  // after the command name, global options removed
    std::string dataDir;
    std::string contentDir;
    std::string assetsDir;
};

using CommandFn = std::function<int(CommandContext&)>;

class CommandRegistry {
public:
    struct Entry {
        std::string usage;
        CommandFn run;
    };
    static std::map<std::string, Entry>& All();
};

struct CommandRegistration {
    CommandRegistration(const std::string& name, const std::string& usage, CommandFn fn) {
        CommandRegistry::All()[name] = {usage, std::move(fn)};
    }
};

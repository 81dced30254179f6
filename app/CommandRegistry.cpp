/*
 * Holds the command table as a function-local static, so static registrations find it built
 * whatever their initialisation order.
 */
#include "app/CommandRegistry.h"

std::map<std::string, CommandRegistry::Entry>& CommandRegistry::All() {
    static std::map<std::string, Entry> commands;
    return commands;
}

/*
 * Maps names to builders in one table for the process, created on first use so that registration
 * can happen during static initialization. Registering a name again replaces its builder.
 */
#include "engine/Template.h"

namespace engine {
namespace {
std::map<std::string, Template::Builder>& Registry() {
    static std::map<std::string, Template::Builder> r;
    return r;
}
}  // namespace

void Template::Register(const std::string& name, Builder builder) { Registry()[name] = std::move(builder); }
bool Template::Exists(const std::string& name) { return Registry().count(name) != 0; }
const Template::Builder* Template::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : &it->second;
}

}  // namespace engine

#pragma once
#include <functional>
#include <map>
#include <string>

namespace engine {

class GameObject;

// A named recipe for a scene object (what an editor would call a prefab).
// Builders are registered in code; a Template value names one, and an empty
// Template is "no template set".
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template() = default;
    explicit Template(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    explicit operator bool() const { return !name_.empty() && Exists(name_); }
    bool operator==(const Template&) const = default;

    static void Register(const std::string& name, Builder builder);
    static bool Exists(const std::string& name);
    static const Builder* Find(const std::string& name);

private:
    std::string name_;
};

}  // namespace engine

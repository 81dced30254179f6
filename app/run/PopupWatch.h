#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class World;
}  // namespace engine

// Which menus and popups are open: every focus scope above the screen's
// own (layer > 0) is one. Each Follow reports what opened and what closed
// since the one before.
class PopupWatch {
public:
    using Report = std::function<void(const std::string& name, bool open)>;

    void Follow(const engine::World& world, const Report& report);
    // The scene went, and its popups with it.
    void CloseAll(const Report& report);

private:
    std::vector<std::pair<const engine::GameObject*, std::string>> open_;
};

#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}

// The game's own "Quit?" dialog, which the exit question opens while the
// platform has none of its own. It sits on an object that stays active;
// `dialog` is the popup it shows.
class QuitDialog : public engine::Component {
public:
    static inline QuitDialog* instance = nullptr;

    engine::GameObject* dialog = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Open(std::function<void()> confirm, std::function<void()> cancel);
    bool IsOpen() const;
    // The dialog's buttons.
    void Confirm();
    void Cancel();

private:
    engine::Routine HideLater(std::function<void()> after);
    std::function<void()> confirm_;
    std::function<void()> cancel_;
    bool closing_ = false;
};

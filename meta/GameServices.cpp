/*
 * Holds the one services object the screens talk to. Slot makes the default on first use and
 * Install never stores null, so Current can always dereference it.
 */
#include "meta/GameServices.h"

#include <utility>

#include "engine/Log.h"
#include "meta/QuitDialog.h"

namespace {
std::unique_ptr<GameServices>& Slot() {
    static std::unique_ptr<GameServices> services = std::make_unique<GameServices>();
    return services;
}
}  // namespace

void GameServices::ShowExitDialog(std::function<void()> confirm, std::function<void()> cancel) {
    if (QuitDialog* dialog = QuitDialog::instance) dialog->Open(std::move(confirm), std::move(cancel));
    else engine::Log::Write("No exit dialog in this scene");
}

GameServices& GameServices::Current() { return *Slot(); }

// The previous object is destroyed here, so references taken from Current earlier end with it.
void GameServices::Install(std::unique_ptr<GameServices> services) {
    Slot() = services ? std::move(services) : std::make_unique<GameServices>();
}

/*
 * Shows one yes-or-no dialog and answers through the callbacks given to Open. closing_ makes
 * IsOpen false as soon as a button is taken, so further taps are ignored while the popup is still
 * visible.
 */
#include "meta/QuitDialog.h"

#include <utility>

#include "meta/Popups.h"

void QuitDialog::Awake() { instance = this; }

void QuitDialog::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool QuitDialog::IsOpen() const { return popups::IsOpen(dialog) && !closing_; }

void QuitDialog::Open(std::function<void()> confirm, std::function<void()> cancel) {
    if (IsOpen()) return;
    confirm_ = std::move(confirm);
    cancel_ = std::move(cancel);
    closing_ = false;
    // A HideLater still waiting from an earlier Cancel would hide the dialog just reopened.
    StopAllRoutines();
    popups::PopupSound();
    popups::Open(dialog);
}

void QuitDialog::Confirm() {
    if (!IsOpen()) return;
    popups::Release();
    closing_ = true;
    // Answered once: a second tap while it closes does nothing.
    if (auto confirm = std::exchange(confirm_, {})) confirm();
}

void QuitDialog::Cancel() {
    if (!IsOpen()) return;
    popups::Release();
    closing_ = true;
    popups::AnimateOut(dialog);
    // The cancel callback waits with the routine and runs once the popup is hidden, while Confirm
    // calls its own at once.
    StartRoutine(HideLater(std::exchange(cancel_, {})));
}

engine::Routine QuitDialog::HideLater(std::function<void()> after) {
    co_await engine::WaitForSeconds{popups::kDelay};
    popups::Hide(dialog);
    closing_ = false;
    if (after) after();
}

/*
 * Keeps one boolean and shows the group that matches it; listeners hear only of taps, after the
 * groups have been switched.
 */
#include "meta/CustomToggle.h"

#include "engine/GameObject.h"
#include "meta/Popups.h"

void CustomToggle::Toggle() {
    popups::Tap();
    toggleState = !toggleState;
    ShowGroups();
    toggleDelegate.Invoke(toggleState);
}

void CustomToggle::SetToggle(bool enable) {
    toggleState = enable;
    ShowGroups();
}

void CustomToggle::ShowGroups() {
    if (OnGroup) OnGroup->SetActive(toggleState);
    if (OffGroup) OffGroup->SetActive(!toggleState);
}

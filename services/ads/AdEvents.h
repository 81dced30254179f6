/*
 * Groups the events of each kind of ad and links one group to another, so that what is raised on
 * the first is raised again on the second under a new sender. ForwardTo adds one listener per
 * event and returns their ids; RemoveListeners takes those ids back to undo the link. The two
 * methods share nothing but the order of the ids in the array, so they must change together.
 */
#pragma once
#include <array>
#include <cstdint>
#include <utility>

#include "services/SdkEventArgs.h"

namespace Velmora::Api {

// Raises `to` with `sender` whenever `from` is raised; returns the id of
// the listener on `from`.
template <class Arg>
std::uint64_t ForwardEvent(SdkEvent<Arg>& from, SdkEvent<Arg>& to, const void* sender) {
    // The listener keeps a reference to `to` and the bare sender pointer, so both must outlive it
    // or it must be removed first. The original sender is dropped; the argument passes through
    // unchanged.
    return from.AddListener([&to, sender](const void*, const Arg& arg) { to.Invoke(sender, arg); });
}

// The events of a banner, an interstitial and a full-screen ad.
struct AdEvents {
    SdkEvent<EventArgs> OnAdLoaded;
    SdkEvent<FailedEventArgs> OnAdFailed;
    SdkEvent<EventArgs> OnAdOpened;
    SdkEvent<EventArgs> OnAdClosed;
    SdkEvent<EventArgs> OnAdLeavingApplication;

    using ListenerIds = std::array<std::uint64_t, 5>;
    // Re-raises each of these on the same event of `to`, with `sender`.
    ListenerIds ForwardTo(AdEvents& to, const void* sender) {
        // The position in this list is the id's index in RemoveListeners: OnAdFailed is second
        // here and is removed with ids[1].
        return {ForwardEvent(OnAdLoaded, to.OnAdLoaded, sender), ForwardEvent(OnAdFailed, to.OnAdFailed, sender),
                ForwardEvent(OnAdOpened, to.OnAdOpened, sender), ForwardEvent(OnAdClosed, to.OnAdClosed, sender),
                ForwardEvent(OnAdLeavingApplication, to.OnAdLeavingApplication, sender)};
    }
    // Call it on the object whose ForwardTo returned these ids, not on the target: the listeners
    // were added to the source's events.
    void RemoveListeners(const ListenerIds& ids) {
        OnAdLoaded.RemoveListener(ids[0]);
        OnAdFailed.RemoveListener(ids[1]);
        OnAdOpened.RemoveListener(ids[2]);
        OnAdClosed.RemoveListener(ids[3]);
        OnAdLeavingApplication.RemoveListener(ids[4]);
    }
};

// The events of a rewarded video, in the order its client declares them.
struct RewardVideoAdEvents {
    SdkEvent<EventArgs> OnAdLoaded;
    SdkEvent<FailedEventArgs> OnAdFailed;
    SdkEvent<EventArgs> OnAdOpened;
    SdkEvent<EventArgs> OnAdStarted;
    SdkEvent<Reward> OnAdRewarded;
    SdkEvent<EventArgs> OnAdClosed;
    SdkEvent<EventArgs> OnAdLeavingApplication;
    SdkEvent<EventArgs> OnAdCompleted;

    using ListenerIds = std::array<std::uint64_t, 8>;
    // Works as AdEvents::ForwardTo does, with eight events. A new event needs a larger
    // ListenerIds, an entry here and a matching removal below.
    ListenerIds ForwardTo(RewardVideoAdEvents& to, const void* sender) {
        return {ForwardEvent(OnAdLoaded, to.OnAdLoaded, sender),
                ForwardEvent(OnAdFailed, to.OnAdFailed, sender),
                ForwardEvent(OnAdOpened, to.OnAdOpened, sender),
                ForwardEvent(OnAdStarted, to.OnAdStarted, sender),
                ForwardEvent(OnAdRewarded, to.OnAdRewarded, sender),
                ForwardEvent(OnAdClosed, to.OnAdClosed, sender),
                ForwardEvent(OnAdLeavingApplication, to.OnAdLeavingApplication, sender),
                ForwardEvent(OnAdCompleted, to.OnAdCompleted, sender)};
    }
    // The indexes follow ForwardTo's list, so OnAdRewarded, fifth there, is ids[4].
    void RemoveListeners(const ListenerIds& ids) {
        OnAdLoaded.RemoveListener(ids[0]);
        OnAdFailed.RemoveListener(ids[1]);
        OnAdOpened.RemoveListener(ids[2]);
        OnAdStarted.RemoveListener(ids[3]);
        OnAdRewarded.RemoveListener(ids[4]);
        OnAdClosed.RemoveListener(ids[5]);
        OnAdLeavingApplication.RemoveListener(ids[6]);
        OnAdCompleted.RemoveListener(ids[7]);
    }
};

}  // namespace Velmora::Api

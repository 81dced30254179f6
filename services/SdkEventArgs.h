#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/Event.h"

namespace Velmora::Api {

// The argument of the SDK events that carry nothing.
struct EventArgs {};

// A failure as the SDK reports it. A message the SDK leaves out arrives empty.
struct FailedEventArgs {
    int Code = 0;
    std::string Message;
};

// What a redeem code granted: the SDK's text and an amount.
struct Reward {
    std::string Type;
    double Amount = 0;
};

// An SDK event: handlers receive the object that raised it and its argument.
template <class Arg>
using SdkEvent = engine::Event<const void*, const Arg&>;

// The nine events of the SDK, in the order the client and the facade declare them.
struct SdkProxyEvents {
    SdkEvent<EventArgs> OnPaySuccess;
    SdkEvent<FailedEventArgs> OnPayFailure;
    SdkEvent<EventArgs> OnPayCanceled;
    SdkEvent<Reward> OnExcodeSuccess;
    SdkEvent<FailedEventArgs> OnExcodeFailure;
    SdkEvent<EventArgs> OnExcodeCanceled;
    SdkEvent<EventArgs> OnExitConfirm;
    SdkEvent<EventArgs> OnExitCancel;
    SdkEvent<EventArgs> OnInitSuccess;

    // One listener id for each event, in the order above.
    using ListenerIds = std::array<std::uint64_t, 9>;
    void RemoveListeners(const ListenerIds& ids) {
        OnPaySuccess.RemoveListener(ids[0]);
        OnPayFailure.RemoveListener(ids[1]);
        OnPayCanceled.RemoveListener(ids[2]);
        OnExcodeSuccess.RemoveListener(ids[3]);
        OnExcodeFailure.RemoveListener(ids[4]);
        OnExcodeCanceled.RemoveListener(ids[5]);
        OnExitConfirm.RemoveListener(ids[6]);
        OnExitCancel.RemoveListener(ids[7]);
        OnInitSuccess.RemoveListener(ids[8]);
    }
};

}  // namespace Velmora::Api

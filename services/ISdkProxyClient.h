#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "services/PayPoint.h"
#include "services/SdkEventArgs.h"

namespace Velmora::Common {

// One backend of the native SDK: the phone's SDK over JNI, the desktop's
// stand-in, or a test's fake. The facade (Api::SdkProxy) is its only user.
//
// Threads: every operation is called on the game thread. A client raises
// its events on the game thread too: results that the SDK reports on its
// own threads are posted to ListenerEventQueue::Main() and raised when the
// frame loop drains it, never on the SDK's thread.
class ISdkProxyClient {
public:
    virtual ~ISdkProxyClient() = default;

    Api::SdkProxyEvents events;  // sender: the client

    virtual void Init() = 0;
    virtual std::string GetConfig() = 0;
    virtual std::string GetChannel() = 0;
    virtual void Pay(int payId, std::string_view payCode, std::string_view payName, int payPrice) = 0;
    virtual void CheckPay(int payId, std::string_view payCode) = 0;
    virtual void Exit() = 0;
    virtual void ExCode() = 0;
    virtual void ExCode(std::string_view code) = 0;
    virtual Api::PayPoint GetPayPoint(int payId) = 0;
    virtual std::vector<Api::PayPoint> GetPayPoints() = 0;
    virtual void OpenTerms() = 0;
    virtual void OpenPrivacy() = 0;
    virtual std::string GetAppInfo(std::string_view k, std::string_view defVal) = 0;
    virtual void OnMoreGames() = 0;
    virtual std::string GetAppName() = 0;
    virtual std::string GetPackageName() = 0;
    virtual std::string GetVersionName() = 0;
    virtual int GetVersionCode() = 0;
    virtual void LogEvent(std::string_view name, std::string_view data) = 0;
    virtual void ShowToast(std::string_view msg, int duration) = 0;
    virtual void SetFloatAdPosition(int position) = 0;
    virtual void ShowFloatAd(int position) = 0;
    virtual void HideFloatAd() = 0;
    virtual bool IsStartFromGameCenter() = 0;
    virtual void StartFromGameCenter() = 0;
};

}  // namespace Velmora::Common

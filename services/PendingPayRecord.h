#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace Velmora::Common {

// The purchase the SDK was last asked for, kept in the engine's preference
// store from just before the "pay" call until any pay result arrives. If the
// game is closed in between, the next start finds it and asks the SDK how
// that payment ended (SdkProxyController::Initialize).
class PendingPayRecord {
public:
    static constexpr std::string_view KEY_ID = "payId";
    static constexpr std::string_view KEY_CODE = "payCode";
    static constexpr std::string_view KEY_NAME = "payName";

    struct Entry {
        int payId = 0;
        std::string payCode;
        std::string payName;
    };

    // Written and saved at once: it must survive the game being killed
    // while the SDK's payment dialog is open.
    static void Write(int payId, std::string_view payCode, std::string_view payName);
    // Deletes the three keys when "payId" exists, and saves.
    static void Clear();
    static std::optional<Entry> Read();
};

}  // namespace Velmora::Common

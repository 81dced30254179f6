#pragma once
#include <string>

namespace Velmora::Api {

// One product as the SDK describes it. A pay point made without data has 0
// in its numbers and empty texts (the SDK's null texts arrive as empty).
struct PayPoint {
    int id = 0;
    std::string code;
    std::string name;
    int price = 0;  // smallest currency unit
    std::string desc;
    std::string isoCurrencyCode;
    float localizedPrice = 0;
    std::string localizedPriceString;
    std::string localizedName;
    std::string localizedDesc;

    // One compact JSON object with the keys in a fixed order (the SDK's
    // order, which its server side compares as text).
    std::string ToJsonString() const;
    // localizedPrice in general format with up to 7 significant digits:
    // 6 -> "6", 0.99 -> "0.99".
    static std::string PriceString(float localizedPrice);
};

}  // namespace Velmora::Api

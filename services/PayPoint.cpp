/*
 * Writes a product as JSON text by hand, so that the key order is fixed by the sequence of
 * appends.
 */
#include "services/PayPoint.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "services/JsonText.h"

namespace Velmora::Api {

std::string PayPoint::PriceString(float localizedPrice) {
    if (std::isnan(localizedPrice)) return "NaN";
    if (std::isinf(localizedPrice)) return localizedPrice > 0 ? "Infinity" : "-Infinity";
    if (localizedPrice == 0) return "0";  // no "-0"
    char buf[32];
    // Seven digits switch to an exponent for larger values: 1234567 stays "1234567", but 12345678
    // becomes "1.234568E+07".
    std::snprintf(buf, sizeof buf, "%.7G", static_cast<double>(localizedPrice));
    return buf;
}

std::string PayPoint::ToJsonString() const {
    std::string out = "{\"id\":" + std::to_string(id);
    // Keys are appended unescaped, so they must be plain literals; values go through Quote. The
    // leading comma relies on "id" having been written first.
    const auto text = [&out](std::string_view key, const std::string& value) {
        out += ",\"";
        out += key;
        out += "\":";
        out += Common::JsonText::Quote(value);
    };
    text("code", code);
    text("name", name);
    out += ",\"price\":" + std::to_string(price);
    text("priceString", PriceString(localizedPrice));
    text("localPriceString", localizedPriceString);
    text("isoCurrencyCode", isoCurrencyCode);
    text("desc", desc);
    text("localizedName", localizedName);
    text("localizedDesc", localizedDesc);
    out += '}';
    return out;
}

}  // namespace Velmora::Api

#include "services/desktop/SdkFile.h"

#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/Log.h"
#include "services/JsonText.h"

namespace Velmora::Desktop {
namespace {

using nlohmann::json;

// A rule of the file broken; the message names where.
struct Broken : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string Text(const json& v, const std::string& where) {
    if (!v.is_string()) throw Broken(where + " must be text, not " + std::string(v.type_name()));
    return v.get<std::string>();
}

int Int32(const json& v, const std::string& where) {
    const bool fits =
        (v.is_number_unsigned() && v.get<std::uint64_t>() <= std::numeric_limits<int>::max()) ||
        (v.is_number_integer() && !v.is_number_unsigned() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
         v.get<std::int64_t>() <= std::numeric_limits<int>::max());
    if (!fits) throw Broken(where + " must be a whole number of 32 bits");
    return static_cast<int>(v.get<std::int64_t>());
}

float Price(const json& v, const std::string& where) {
    if (!v.is_number()) throw Broken(where + " must be a number");
    const double d = v.get<double>();
    if (!(d >= -std::numeric_limits<float>::max() && d <= std::numeric_limits<float>::max()))
        throw Broken(where + " is out of range");
    return static_cast<float>(d);
}

const json& Object(const json& v, const std::string& where) {
    if (!v.is_object()) throw Broken(where + " must be an object, not " + std::string(v.type_name()));
    return v;
}

std::map<std::string, std::string, std::less<>> TextMap(const json& v, const std::string& where) {
    std::map<std::string, std::string, std::less<>> out;
    for (const auto& [key, value] : Object(v, where).items()) out[key] = Text(value, where + "." + key);
    return out;
}

Api::PayPoint ReadPayPoint(const json& v, const std::string& where) {
    Api::PayPoint p;
    for (const auto& [key, value] : Object(v, where).items()) {
        const std::string at = where + "." + key;
        if (key == "id") p.id = Int32(value, at);
        else if (key == "price") p.price = Int32(value, at);
        else if (key == "localizedPrice") p.localizedPrice = Price(value, at);
        else if (key == "code") p.code = Text(value, at);
        else if (key == "name") p.name = Text(value, at);
        else if (key == "desc") p.desc = Text(value, at);
        else if (key == "isoCurrencyCode") p.isoCurrencyCode = Text(value, at);
        else if (key == "localizedPriceString") p.localizedPriceString = Text(value, at);
        else if (key == "localizedName") p.localizedName = Text(value, at);
        else if (key == "localizedDesc") p.localizedDesc = Text(value, at);
    }
    return p;
}

// The sections the desktop SDK reads itself; everything else is configuration.
bool OwnSection(std::string_view key) {
    for (std::string_view k : {"appInfo", "channel", "appName", "packageName", "versionName", "versionCode", "pages",
                               "payPoints", "redeemCodes"})
        if (key == k) return true;
    return false;
}

}  // namespace

std::optional<SdkFile> SdkFile::Parse(std::string_view text, std::string* error) {
    std::string why;
    const auto root = Common::JsonText::Parse(text, &why);
    try {
        if (!root) throw Broken("not JSON: " + why);
        const json& top = Object(*root, "the file");
        SdkFile f = Defaults();
        json config = json::object();
        for (const auto& [key, value] : top.items()) {
            if (key == "appInfo") f.appInfo = TextMap(value, key);
            else if (key == "pages") f.pages = TextMap(value, key);
            else if (key == "channel") f.channel = Text(value, key);
            else if (key == "appName") f.appName = Text(value, key);
            else if (key == "packageName") f.packageName = Text(value, key);
            else if (key == "versionName") f.versionName = Text(value, key);
            else if (key == "versionCode") f.versionCode = Int32(value, key);
            else if (key == "payPoints") {
                if (!value.is_array()) throw Broken("payPoints must be a list");
                for (std::size_t i = 0; i < value.size(); ++i)
                    f.payPoints.push_back(ReadPayPoint(value[i], "payPoints[" + std::to_string(i) + "]"));
            } else if (key == "redeemCodes") {
                for (const auto& [code, award] : Object(value, key).items())
                    f.redeemCodes[code] = Common::JsonText::Dump(award);
            }
            if (!OwnSection(key)) config[key] = value;
        }
        f.config = Common::JsonText::Dump(config);
        return f;
    } catch (const Broken& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

SdkFile SdkFile::Load(const std::filesystem::path& dataFolder) {
    const std::filesystem::path path = dataFolder / FILE_NAME;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return Defaults();
    std::ifstream in(path, std::ios::binary);
    std::string text;
    try {
        if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        in.setstate(std::ios::badbit);
    }
    if (!in.is_open() || in.bad()) {
        engine::Log::Write(path.string() + ": cannot be read; the desktop SDK answers its defaults");
        return Defaults();
    }
    std::string error;
    if (auto f = Parse(text, &error)) return *f;
    engine::Log::Write(path.string() + ": " + error + "; the desktop SDK answers its defaults");
    return Defaults();
}

SdkFile SdkFile::Defaults() {
    SdkFile f;
    f.versionName = BL_VERSION_NAME;
    f.versionCode = 1;
    return f;
}

}  // namespace Velmora::Desktop

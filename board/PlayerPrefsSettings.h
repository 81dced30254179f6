#pragma once
#include <string_view>

namespace Utilities {

// First four bytes of the key of the old encrypted preference file; the
// other four come from the device. Changed at run time through
// PlayerPrefs::SetKeyPrefix or the environment variable below.
inline constexpr std::string_view DEFAULT_KEY_PREFIX = "BLpp";
inline constexpr const char* KEY_PREFIX_ENV = "BL_PREFS_KEY_PREFIX";

}  // namespace Utilities

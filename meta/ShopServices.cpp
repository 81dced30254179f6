/*
 * Keeps one owned services object, a default one from first use; Install destroys the old one, so
 * references from Current() end there.
 */
#include "meta/ShopServices.h"

namespace {
std::unique_ptr<ShopServices>& Installed() {
    static std::unique_ptr<ShopServices> services = std::make_unique<ShopServices>();
    return services;
}
}  // namespace

ShopServices& ShopServices::Current() { return *Installed(); }

void ShopServices::Install(std::unique_ptr<ShopServices> services) {
    Installed() = services ? std::move(services) : std::make_unique<ShopServices>();
}

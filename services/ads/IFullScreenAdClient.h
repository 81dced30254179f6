#pragma once
#include "services/ads/IPageAdClient.h"

namespace Velmora::Common {

// One backend of the full-screen ad.
class IFullScreenAdClient : public IPageAdClient {};

}  // namespace Velmora::Common

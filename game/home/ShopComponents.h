#pragma once

namespace orv {

// The gift, treasure, video-coin and market dialogs' component types.
void RegisterShopComponents();

}  // namespace orv

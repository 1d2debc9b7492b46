#pragma once

namespace orv {

// The video-coin and market dialogs' component types.
void RegisterShopComponents();

}  // namespace orv

#pragma once
// Registration of the ads folder: its types and the statics it owns.
namespace prowl {

class Registry;

void RegisterAds(Registry& registry);

}  // namespace prowl

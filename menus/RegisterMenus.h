#pragma once
// Registration of the menus folder: its types and the statics it owns.
namespace prowl {

class Registry;

void RegisterMenus(Registry& registry);

}  // namespace prowl

#pragma once
// Registration of the whole game: each folder's own registration, in one
// place. Folders never call one another's registration; each puts its types,
// statics and hooks into the registry it is handed. An explicit call, not a
// static initialiser: a static library drops self-registering objects that
// nothing references.
namespace prowl {

class Registry;

void RegisterGame(Registry& registry);

}  // namespace prowl

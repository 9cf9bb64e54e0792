// Registers the menu's component types; called from content::RegisterComponents.
#pragma once

namespace menu {

void RegisterComponents();

}  // namespace menu

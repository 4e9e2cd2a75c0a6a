#pragma once

namespace vg {

// Dear ImGui, and FreeType under its font baker, allocate through Util::allocateOrStop: a font
// atlas that cannot grow stops the game with one line instead of copying into nothing.
void stopWhenLibraryAllocationFails();

}  // namespace vg

/*
 * Builds the four fonts once, in the constructor, for overlays to share.
 */
#include "touch/PanelFonts.h"

#include "resources/ArtFonts.h"

namespace tq {

CPanelFonts::CPanelFonts()
    : Small(ArialCellFont(12)),
      Normal(ArialCellFont(14)),
      Large(ArialCellFont(20)),
      Huge(ArialCellFont(30)) {}

}  // namespace tq

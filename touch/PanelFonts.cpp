#include "touch/PanelFonts.h"

#include "resources/ArtFonts.h"

namespace tq {

CPanelFonts::CPanelFonts()
    : Small(ArialFont(12)), Normal(ArialFont(14)), Large(ArialFont(20)), Huge(ArialFont(30)) {}

}  // namespace tq

#include "resources/ResourceBitmaps.h"

namespace tq {

std::span<const CBitmapEntry> PanelBitmaps() { return {}; }

}  // namespace tq

#include "resources/ResourceBitmaps.h"

namespace tq {

std::span<const CBitmapEntry> DisplayBitmaps() { return {}; }

}  // namespace tq

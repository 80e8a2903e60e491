#include "engine/RedrawFlags.h"

namespace tq {

CRedrawFlags RedrawFlags;

}  // namespace tq

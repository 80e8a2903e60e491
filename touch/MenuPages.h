// The menu strip's state: which of the two pages is shown.
#pragma once

#include <cstdint>

namespace tq {

class CMenuPages {
public:
    virtual ~CMenuPages() = default;
    uint8_t MenuPage = 1;
};

}  // namespace tq

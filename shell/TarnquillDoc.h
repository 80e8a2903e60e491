// The document the frame and its views belong to. It holds nothing: all the
// program's data is the analyzer state.
#pragma once

namespace tq {

class CTarnquillDoc {
public:
    virtual ~CTarnquillDoc() = default;
};

}  // namespace tq

// The two dialog templates of the shell, as data: caption, font, size and
// controls in dialog units (a quarter of the font's average character width
// across, an eighth of its height down).
#pragma once

#include <span>

namespace tq {

enum class EDialogControl { DefaultButton, StaticText };

struct CDialogControl {
    EDialogControl Kind;
    int Id;  // 1: OK; -1: a static text
    int X, Y, Width, Height;
    const char* Text;
};

struct CDialogTemplate {
    int Id;
    const char* Caption;
    int FontPoints;  // "System"
    int Width, Height;
    std::span<const CDialogControl> Controls;
};

constexpr int DIALOG_ABOUT = 221;
constexpr int DIALOG_BAND_INFO = 223;

const CDialogTemplate& AboutDialogTemplate();
const CDialogTemplate& BandInfoDialogTemplate();

}  // namespace tq

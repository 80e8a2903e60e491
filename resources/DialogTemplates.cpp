/*
 * Keeps the dialog descriptions as constants and hands them out by reference; the control list is
 * a view of a static array, so both stay valid for the whole run.
 */
#include "resources/DialogTemplates.h"

namespace tq {

namespace {

constexpr CDialogControl ABOUT_CONTROLS[] = {
    {EDialogControl::DefaultButton, 1, 41, 108, 50, 14, "OK"},
    {EDialogControl::StaticText, -1, 7, 14, 114, 11, "Tarnquill Spectrum Analyzer"},
    {EDialogControl::StaticText, -1, 7, 27, 114, 12, "Version 2.39"},
    {EDialogControl::StaticText, -1, 7, 42, 114, 19,
     "Copyright 2026 Quendalworks.\nAll rights reserved."},
};

constexpr CDialogTemplate ABOUT = {DIALOG_ABOUT, "About", 8, 128, 135, ABOUT_CONTROLS};
// An empty control list: this template gives only the caption, font and size.
constexpr CDialogTemplate BAND_INFO = {DIALOG_BAND_INFO, "Band Information", 8, 124, 111, {}};

}  // namespace

const CDialogTemplate& AboutDialogTemplate() { return ABOUT; }
const CDialogTemplate& BandInfoDialogTemplate() { return BAND_INFO; }

}  // namespace tq

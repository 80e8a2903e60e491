/*
 * Turns taps on the keypad into edits of Panel.EntryText, and turns a unit key or an arrow into a
 * sweep request. ValueShown separates the two states: false while digits are being typed, true
 * once a number has been applied. Both apply routes end in ApplyEntry, which reads the number back
 * from the text, converts it to MHz, checks it for the current target and only then writes the
 * requested plan and sends it. The text is therefore the source of the number, and EntryValue is
 * overwritten from it.
 */
#include "touch/KeypadHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>

#include "engine/MessageBox.h"
#include "engine/Tuning.h"
#include "resources/KeypadLayout.h"
#include "touch/ControlPanel.h"
#include "touch/KeypadUnits.h"

namespace tq {

namespace {

// Counted in the unit on display, so one arrow tap moves 1 kHz, 1 MHz or 1 GHz.
constexpr double ARROW_STEP = 1.0;
constexpr double MINIMUM_SPAN_MHZ = 1.0;

// The number at the start of the text, 0.0 when there is none. Read without
// the C locale, so a desktop with a decimal comma still reads "2.437".
double LeadingNumber(const char* text) {
    double value = 0.0;
    const char* end = text + std::strlen(text);
    if (std::from_chars(text, end, value).ec != std::errc()) return 0.0;
    return value;
}

// The smallest span the box shows in a unit, at two decimals, that still
// spans one bin: 50.00 kHz, 0.05 MHz, 0.01 GHz.
double SmallestShownSpan(int16_t unitIndex) {
    const CKeypadUnit* unit = FindKeypadUnit(unitIndex);
    const double inUnit = SMALLEST_SPAN_MHZ / (unit != nullptr ? unit->ToMHz : 1.0);
    // The small allowance absorbs rounding in the division: a quotient that comes out as
    // 5.0000000001 hundredths stays 0.05 instead of rising to 0.06.
    return std::ceil(inUnit * 100.0 - 1e-6) / 100.0;
}

}  // namespace

void TakeShownValueAsEntry(CControlPanel& panel) {
    // Fixed notation with two decimals, whatever the locale.
    char* end = panel.EntryText + KEYPAD_ENTRY_MAX_CHARS;
    // to_chars writes no terminator, so one is placed at the end it returns: 2437 becomes
    // "2437.00". A number that does not fit leaves an empty entry, which is later read as 0.
    const auto printed =
        std::to_chars(panel.EntryText, end, panel.EntryValue, std::chars_format::fixed, 2);
    *(printed.ec == std::errc() ? printed.ptr : panel.EntryText) = '\0';
}

void CKeypadHandler::Tap(int x, int y) {
    // Outside the block there is no click; inside it even a gap or an arrow that does nothing
    // clicks, because the switch falls through to ClickCue.
    if (!KEYPAD_BLOCK.Contains(x, y)) return;
    const CKeypadKey* key = KeypadKeyAt(x, y);
    const EKeypadKey hit = key != nullptr ? key->Key : EKeypadKey::Blank;
    switch (hit) {
        case EKeypadKey::Up:
            if (Panel.ValueShown) StepShownValue(ARROW_STEP);
            break;
        case EKeypadKey::Down:
            if (Panel.ValueShown) StepShownValue(-ARROW_STEP);
            break;
        case EKeypadKey::Point:
            // Like a digit, a point after a shown value starts a new entry.
            if (Panel.ValueShown) {
                ClearEntry();
                Append("0.");
            } else if (std::strchr(Panel.EntryText, '.') == nullptr) {
                Append(".");
            }
            break;
        case EKeypadKey::Clear:
            ClearEntry();
            break;
        case EKeypadKey::Giga:
        case EKeypadKey::Mega:
        case EKeypadKey::Kilo:
            // The unit is set first because ApplyEntry reads it. The number is reinterpreted, not
            // converted: with "2437.00" shown in MHz, the giga key asks for 2437 GHz.
            Panel.UnitIndex = hit == EKeypadKey::Giga   ? KEYPAD_UNIT_GHZ
                              : hit == EKeypadKey::Mega ? KEYPAD_UNIT_MHZ
                                                        : KEYPAD_UNIT_KHZ;
            ApplyEntry();
            break;
        case EKeypadKey::Blank:
            break;
        default: {
            // A first digit after a shown value starts a new entry.
            if (Panel.ValueShown) ClearEntry();
            // Relies on each digit key's enum value being its digit: 7 gives '0' + 7, the
            // character '7'.
            const char digit[2] = {static_cast<char>('0' + static_cast<int>(hit)), '\0'};
            Append(digit);
            break;
        }
    }
    Panel.ClickCue();
}

void CKeypadHandler::StepShownValue(double step) {
    double value = Panel.EntryValue + step;
    if (Panel.KeypadTarget == KEYPAD_SPAN && step < 0) {
        // A span stops at one bin: below it there is nothing to sweep.
        const double smallest = SmallestShownSpan(Panel.UnitIndex);
        if (Panel.EntryValue <= smallest) return;
        // One step down from 1.00 MHz would give 0, so it lands on 0.05 MHz instead; a further tap
        // returns above without a request.
        value = std::max(value, smallest);
    }
    Panel.EntryValue = value;
    // The text must be rewritten before applying, since ApplyEntry parses it and would otherwise
    // undo the step.
    TakeShownValueAsEntry(Panel);
    ApplyEntry();
}

void CKeypadHandler::Append(const char* text) {
    const size_t length = std::strlen(Panel.EntryText);
    // Text that does not fit is dropped whole, never cut: a 32nd character leaves the entry as it
    // was. The copy below includes the terminator.
    if (length + std::strlen(text) > KEYPAD_ENTRY_MAX_CHARS) return;
    std::memcpy(Panel.EntryText + length, text, std::strlen(text) + 1);
}

// EntryValue and UnitIndex keep their old contents. Nothing here uses them before the next apply,
// as the arrows need ValueShown and a unit key sets the index.
void CKeypadHandler::ClearEntry() {
    Panel.ValueShown = false;
    std::memset(Panel.EntryText, 0, sizeof Panel.EntryText);
    std::memset(Panel.UnitText, 0, sizeof Panel.UnitText);
}

void CKeypadHandler::ApplyEntry() {
    CAnalyzerState& state = Panel.State;
    // Set before the checks, so a refused number also stays in the box as a shown value and the
    // next digit starts afresh.
    Panel.ValueShown = true;
    double factor = 1.0;
    if (const CKeypadUnit* unit = FindKeypadUnit(Panel.UnitIndex)) {
        std::memset(Panel.UnitText, 0, sizeof Panel.UnitText);
        // Copies no terminator; the zero fill before it supplies one.
        std::memcpy(Panel.UnitText, unit->Text, std::strlen(unit->Text));
        factor = unit->ToMHz;
    }
    Panel.EntryValue = LeadingNumber(Panel.EntryText);
    const double f = Panel.EntryValue * factor;

    switch (Panel.KeypadTarget) {
        case KEYPAD_CENTRE: {
            const int16_t range = LocateInCoverage(state, f);
            if (range == 0) return Messages.ShowMessage(KEYPAD_NOT_IN_BAND);
            if (range < 0) return Messages.ShowMessage(KEYPAD_TOO_CLOSE_TO_EDGE);
            state.SetCenterMHz = f;
            state.SetSpanMHz = FitSpanForEntry(state, ENTRY_CENTRE, f);
            break;
        }
        case KEYPAD_START: {
            if (LocateInCoverage(state, f) == 0) return Messages.ShowMessage(KEYPAD_NOT_IN_BAND);
            // The narrowest sweep from this start must also end in coverage: a start of 2400 MHz
            // needs 2401 MHz covered.
            if (LocateInCoverage(state, f + MINIMUM_SPAN_MHZ) == 0) {
                return Messages.ShowMessage(KEYPAD_INVALID_START);
            }
            const double span = FitSpanForEntry(state, ENTRY_START, f);
            state.SetSpanMHz = span;
            // The plan is held as centre and span, so a start of 2400 MHz with a fitted span of
            // 100 MHz gives a centre of 2450 MHz.
            state.SetCenterMHz = f + 0.5 * span;
            break;
        }
        case KEYPAD_STOP: {
            if (LocateInCoverage(state, f) == 0) return Messages.ShowMessage(KEYPAD_NOT_IN_BAND);
            // The start is derived from the present plan: centre 2450 and span 100 give 2400 MHz,
            // so a stop below 2401 MHz is refused.
            const double start = state.CenterMHz - 0.5 * state.SpanMHz;
            if (f - start < MINIMUM_SPAN_MHZ) return Messages.ShowMessage(KEYPAD_INVALID_STOP);
            state.SetSpanMHz = FitSpanForEntry(state, ENTRY_STOP, f);
            break;
        }
        case KEYPAD_SPAN: {
            // A span below one bin gives a request the board ignores.
            const double span = FitSpanForEntry(state, ENTRY_SPAN, f);
            // The typed span is tested as well as the fitted one, so a too small entry is refused
            // even if fitting would enlarge it.
            if (!SpanIsSweepable(f) || !SpanIsSweepable(span)) {
                return Messages.ShowMessage(KEYPAD_NOT_IN_BAND);
            }
            state.SetSpanMHz = span;
            break;
        }
        default:
            break;
    }
    // Refusals have returned before this point with the requested plan untouched.
    SendSweepRequest(state, true);
}

void InstallKeypadHandler(CControlPanel& panel, IMessageBox& messages) {
    // The handler keeps references to both arguments, so the message box must outlive it.
    panel.InstallHandler(PANEL_KEYPAD, std::make_unique<CKeypadHandler>(panel, messages));
}

}  // namespace tq

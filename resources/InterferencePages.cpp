/*
 * Holds the data behind the interference pages as constants. Each interferer has two lists of
 * signal shapes, one for peak hold and one for a single live sweep, and its table row points to
 * both through spans, next to the texts, the plotted range and the resolution bandwidth.
 * SpectrumLevels picks one of the two lists, sums its shapes in mW and adds the noise floor to get
 * a trace. The spans own nothing, so the lists must live as long as the table, which namespace
 * scope gives them.
 */
#include "resources/InterferencePages.h"

#include "resources/SurveyPanelArtwork.h"

namespace tq {

namespace {

using S = ESpectrumShape;

// Shapes and levels follow the transmitters of the simulated board's air.
constexpr CSignalShape DSSS_PEAK[] = {{S::DsssLobe, 2437.0, 0.0, 1, 0.0, -40.0}};
// PowerDbm is the total of the signal, so the trace stands lower: at the centre a 0.3 MHz filter
// takes 0.3/11 of it, about 15.6 dB less, which puts this hump near -60 dBm.
constexpr CSignalShape DSSS_LIVE[] = {{S::DsssLobe, 2437.0, 0.0, 1, 0.0, -44.0}};

// WidthMHz stays 0.0 for OfdmMask and DsssLobe, whose widths are fixed in the spectrum code; only
// Gaussian reads it.
constexpr CSignalShape OFDM_PEAK[] = {{S::OfdmMask, 2437.0, 0.0, 1, 0.0, -40.0}};
constexpr CSignalShape OFDM_LIVE[] = {{S::OfdmMask, 2437.0, 0.0, 1, 0.0, -45.0}};

// Slow hopping: peak hold builds a fence over the band, a sweep sees one or two.
constexpr CSignalShape FHSS_PEAK[] = {{S::Gaussian, 2402.0, 1.0, 79, 0.3, -50.0, 0.85, 12.0}};
// Two copies 41 MHz apart, at 2419 and 2460 MHz; Share 1.0 keeps both, whatever the draw.
constexpr CSignalShape FHSS_LIVE[] = {{S::Gaussian, 2419.0, 41.0, 2, 0.3, -50.0, 1.0, 4.0}};

// The magnetron drifts 2450-2460 MHz during each half mains cycle it runs.
constexpr CSignalShape OVEN_PEAK[] = {{S::Gaussian, 2449.0, 0.5, 25, 1.2, -30.0, 1.0, 6.0}};
// Half of the twelve lines on average, up to 16 dB weaker than -32 dBm, leave ragged pieces; the
// peak's 25 wider lines, 0.5 MHz apart, merge into a mound.
constexpr CSignalShape OVEN_LIVE[] = {{S::Gaussian, 2449.5, 1.0, 12, 0.6, -32.0, 0.5, 16.0}};

// 79 channels of 1 MHz, 1600 hops a second: a sweep catches many.
constexpr CSignalShape BLUETOOTH_PEAK[] = {{S::Gaussian, 2402.0, 1.0, 79, 0.35, -55.0, 1.0, 6.0}};
// Share 0.18 aims at about 14 of the 79 channels. Draws go by position in the list, so a channel
// gets the same draw d here and in the peak list, and its live power, -55 - 8d, never tops the
// peak's -55 - 6d.
constexpr CSignalShape BLUETOOTH_LIVE[] = {{S::Gaussian, 2402.0, 1.0, 79, 0.35, -55.0, 0.18, 8.0}};

// 50 narrow channels 500 kHz apart from 903 MHz, one at a time.
constexpr CSignalShape RFID_PEAK[] = {{S::Gaussian, 903.0, 0.5, 50, 0.0125, -45.0, 1.0, 4.0}};
// 911.5 MHz is 903 + 17 x 0.5, so the live line stands on a tooth of the peak's comb.
constexpr CSignalShape RFID_LIVE[] = {{S::Gaussian, 911.5, 0.0, 1, 0.0125, -45.0}};

// An analogue FM video sender: a wide, constant hump, its carrier, its sound.
constexpr CSignalShape VIDEO_PEAK[] = {{S::Gaussian, 2432.0, 0.0, 1, 4.0, -35.0},
                                       {S::Gaussian, 2432.0, 0.0, 1, 0.1, -48.0},
                                       {S::Gaussian, 2438.0, 0.5, 2, 0.1, -62.0}};
// Through the 300 kHz filter the 4 MHz wide hump drops from -36 to about -51 dBm, while the narrow
// carrier loses only about 1 dB, so it shows on top despite its lower total power.
constexpr CSignalShape VIDEO_LIVE[] = {{S::Gaussian, 2432.0, 0.0, 1, 4.0, -36.0},
                                       {S::Gaussian, 2432.0, 0.0, 1, 0.1, -49.0},
                                       {S::Gaussian, 2438.0, 0.5, 2, 0.1, -63.0}};

constexpr CSignalShape CARRIER_PEAK[] = {{S::Gaussian, 915.0, 0.0, 1, 0.001, -45.0}};
// Jitter lifts peak hold by 1 to 2 dB and moves live by at most 1 dB either way, so live stays
// just under the peak.
constexpr CSignalShape CARRIER_LIVE[] = {{S::Gaussian, 915.0, 0.0, 1, 0.001, -45.5}};

// The bandwidth also sets the noise floor: -174 + 10 log10(300000) + 8 is about -111 dBm, and 100
// kHz gives -116, both above the plot's -120 dBm bottom.
constexpr double WIDE_RBW_KHZ = 300.0;
// Narrow enough that the signal falls below the noise floor halfway between RFID teeth 500 kHz
// apart.
constexpr double NARROW_RBW_KHZ = 100.0;

}  // namespace

// Within a spectrum the peak list comes before the live list; both have the same type, so a swap
// would still compile. Raising INTERFERENCE_PAGES without adding a row leaves a last page with
// null texts.
const std::array<CInterferencePage, INTERFERENCE_PAGES> INTERFERENCE_PAGE_TABLE = {{
    {266,
     "802.11b DSSS",
     "Direct sequence spread spectrum, 2.4 GHz",
     "One rounded hump about 22 MHz wide with low shoulders at each side, on channel 1, 6 or 11. "
     "Live comes and goes with the traffic; peak hold fills the hump. Move your network to a "
     "channel the hump does not cover.",
     {2400.0, 2500.0, WIDE_RBW_KHZ, DSSS_PEAK, DSSS_LIVE}},
    {269,
     "802.11a/g OFDM",
     "OFDM, 2.4 GHz (g) and 5 GHz (a)",
     "A flat-topped block about 17 MHz wide with steep sides: 2.4 GHz channels 1, 6, 11, or 5 GHz "
     "channels 36 to 161. It is bursty, so peak hold builds the block. Choose a channel clear of "
     "it, or share it with fewer clients.",
     {2400.0, 2500.0, WIDE_RBW_KHZ, OFDM_PEAK, OFDM_LIVE}},
    {264,
     "Frequency hopper",
     "FHSS, 2.4 GHz and 900 MHz",
     "Narrow spikes that land somewhere new in every sweep. Over time peak hold draws a picket "
     "fence across the band. Cordless phones, old 802.11 FH gear, 900 MHz radios. It cannot be "
     "tuned around: move it away or replace it.",
     {2400.0, 2500.0, WIDE_RBW_KHZ, FHSS_PEAK, FHSS_LIVE}},
    {270,
     "Microwave oven",
     "Magnetron, 2.4 GHz",
     "A strong, broad hump near 2450-2460 MHz that drifts and flickers with the mains; live shows "
     "ragged pieces, peak hold a tall mound. Only while the oven runs: note the time of day. Move "
     "the oven or use channel 1.",
     {2400.0, 2500.0, WIDE_RBW_KHZ, OVEN_PEAK, OVEN_LIVE}},
    {267,
     "Bluetooth",
     "Fast frequency hopping, 2.4 GHz",
     "Many thin spikes spread over 2402-2480 MHz in each sweep (1600 hops a second); peak hold "
     "soon covers the band at a low level. Headsets, phones, keyboards. Usually mild: newer "
     "devices hop around busy Wi-Fi channels.",
     {2400.0, 2500.0, WIDE_RBW_KHZ, BLUETOOTH_PEAK, BLUETOOTH_LIVE}},
    {284,
     "RFID reader",
     "UHF reader, 900 MHz",
     "One strong narrow line at a time, hopping across 902-928 MHz every few tens of ms; peak "
     "hold draws a comb with teeth 500 kHz apart. Look for readers at doors, portals and "
     "conveyors; lower their power or duty cycle.",
     {902.0, 928.0, NARROW_RBW_KHZ, RFID_PEAK, RFID_LIVE}},
    {283,
     "Video monitor",
     "Analogue video sender, 2.4 GHz",
     "A wide hump 15-20 MHz across with a sharp carrier on top, on 2414, 2432, 2450 or 2468 MHz. "
     "It never stops, so live sits on peak hold. Wireless cameras, baby monitors, AV senders. "
     "Switch it to another channel or band.",
     {2400.0, 2500.0, WIDE_RBW_KHZ, VIDEO_PEAK, VIDEO_LIVE}},
    {268,
     "Continuous wave",
     "Unmodulated carrier, 900 MHz",
     "One thin, steady line that neither moves nor switches off: live and peak hold lie on top of "
     "each other. A test oscillator, a stuck transmitter or a harmonic. Walk with the analyzer to "
     "where the line is strongest.",
     {902.0, 928.0, NARROW_RBW_KHZ, CARRIER_PEAK, CARRIER_LIVE}},
}};

}  // namespace tq

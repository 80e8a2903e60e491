// Zooming by tapping the graph while a zoom help panel is up: the tapped
// frequency becomes the centre, and the span is halved (zoom in) or doubled
// (zoom out) within the bands. The two panels have no buttons of their own.
#pragma once

namespace tq {

class CControlPanel;

// The plot column of the sweep's first bin; the sweep spans this many columns.
constexpr int GRAPH_FIRST_COLUMN = 29;
constexpr int GRAPH_COLUMNS = 200;
constexpr double ZOOM_NARROWEST_SPAN_MHZ = 1.0;

class CAnalyzerState;

// A stylus-down in the graph at view coordinates (x, y); only x matters.
void OnGraphTap(CControlPanel& panel, int x, int y);

// The zoom of the graph tap around plot column x, `notches` times: positive
// zooms in, negative out, each notch as one tap of the zoom panel. False
// when no request was sent (no sweep plan yet, or the bands allow no change).
bool ZoomAtColumn(CAnalyzerState& state, int x, int notches);

}  // namespace tq

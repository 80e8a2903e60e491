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

// A stylus-down in the graph at view coordinates (x, y).
void OnGraphTap(CControlPanel& panel, int x, int y);

}  // namespace tq

/*
 * Finds a bitmap's entry by number across the catalogues, draws it on the first request and
 * answers later requests from a map.
 */
#include "resources/ResourceBitmaps.h"

#include <map>

namespace tq {

namespace {

const CBitmapEntry* FindEntry(int id) {
    for (auto catalogue : BitmapCatalogues()) {
        for (const CBitmapEntry& entry : catalogue) {
            if (entry.Id == id) return &entry;
        }
    }
    return nullptr;
}

}  // namespace

std::vector<std::span<const CBitmapEntry>> BitmapCatalogues() {
    return {DisplayBitmaps(), PanelBitmaps(), MeasurementPanelBitmaps(), ModeBitmaps(),
            SurveyPanelBitmaps()};
}

const QImage& ResourceBitmap(int id) {
    static std::map<int, QImage> drawn;
    const auto found = drawn.find(id);
    if (found != drawn.end()) return found->second;
    const CBitmapEntry* entry = FindEntry(id);
    // An unknown id is stored as a null image, so its search is not repeated. Map nodes stay put,
    // so references returned earlier remain valid.
    return drawn.emplace(id, entry != nullptr ? entry->Draw() : QImage()).first->second;
}

}  // namespace tq

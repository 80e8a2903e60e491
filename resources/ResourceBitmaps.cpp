/*
 * Finds a bitmap's entry by its number, draws it at the asked scale on the first request and
 * returns the kept image after that.
 */
#include "resources/ResourceBitmaps.h"

#include <map>
#include <utility>

#include "resources/ArtScale.h"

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

const QImage& ResourceBitmap(int id) { return ResourceBitmap(id, 1.0); }

const QImage& ResourceBitmap(int id, qreal scale) {
    // Nothing is erased, and a std::map leaves its elements in place as others are added, so
    // references handed out earlier stay valid. An unknown id keeps a null image.
    static std::map<std::pair<int, qreal>, QImage> drawn;
    const auto key = std::make_pair(id, scale);
    const auto found = drawn.find(key);
    if (found != drawn.end()) return found->second;
    const CBitmapEntry* entry = FindEntry(id);
    const CArtScaleScope scope(scale);
    return drawn.emplace(key, entry != nullptr ? entry->Draw() : QImage()).first->second;
}

}  // namespace tq

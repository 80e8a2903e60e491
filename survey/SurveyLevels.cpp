#include "survey/SurveyLevels.h"

namespace tq {

const double* SurveyMilliwattsTable() {
    static const std::vector<double> table = [] {
        std::vector<double> t(65536);
        for (int v = -32768; v <= 32767; ++v) t[v + 32768] = std::pow(10.0, v / 160.0);
        return t;
    }();
    return table.data();
}

int16_t CLevelHistogram::Percentile(double share) const {
    if (Total == 0) return 0;
    const double wanted = share * static_cast<double>(Total);
    uint64_t seen = 0;
    for (size_t i = 0; i < Counts.size(); ++i) {
        seen += Counts[i];
        if (seen > 0 && static_cast<double>(seen) >= wanted) {
            return static_cast<int16_t>(static_cast<int>(i) - 32768);
        }
    }
    return static_cast<int16_t>(static_cast<int>(Counts.size()) - 1 - 32768);
}

}  // namespace tq

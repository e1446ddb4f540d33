/*
 * Keeps the switched-on keywords in one shared list, where being present means on.
 */
#include "water/WaterRenderGlobals.h"

#include <algorithm>

namespace deeplight {

WaterRenderGlobals& WaterRenderGlobals::global() {
    static WaterRenderGlobals globals;
    return globals;
}

// Repeated calls change nothing: a keyword is stored once and not counted, so a single "off"
// undoes several "on" calls.
void WaterRenderGlobals::setKeyword(std::string_view keyword, bool on) {
    auto it = std::find(keywords_.begin(), keywords_.end(), keyword);
    if (on && it == keywords_.end()) keywords_.emplace_back(keyword);
    if (!on && it != keywords_.end()) keywords_.erase(it);
}

bool WaterRenderGlobals::keywordOn(std::string_view keyword) const {
    return std::find(keywords_.begin(), keywords_.end(), keyword) != keywords_.end();
}

}  // namespace deeplight

/*
 * Builds loader messages from a spot and a description, and suggests a known name for a mistyped
 * one. didYouMean() wraps closestName(), which picks the smallest edit distance within a limit set
 * by the name's length.
 */
#include "platform/content/ContentMessages.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace deeplight {

std::string formatContentError(const ContentSpot& spot, std::string_view what) {
    // "FILE: layer 'L', object 'O', component 'C', field 'F': WHAT"
    std::string where;
    // The comma depends on what is already there, so object "Exit" with field "x" and no layer
    // gives "object 'Exit', field 'x'".
    auto part = [&](const char* label, const std::string& value) {
        if (value.empty()) return;
        where += where.empty() ? "" : ", ";
        where += std::string(label) + " '" + value + "'";
    };
    part("layer", spot.layer);
    part("object", spot.object);
    part("component", spot.component);
    part("field", spot.field);
    std::string out = spot.file;
    if (!where.empty()) out += (out.empty() ? "" : ": ") + where;
    if (!out.empty()) out += ": ";
    out += what;
    if (!spot.usedBy.empty()) out += " (in the template placed by " + spot.usedBy + ")";
    return out;
}

namespace {
// Counts insertions, deletions and replacements, keeping one table row. Letter case costs nothing:
// "Door" to "door" is 0, "dor" to "door" is 1.
std::size_t editDistance(std::string_view a, std::string_view b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // Saves the upper-left value, which the row is about to overwrite.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}
}  // namespace

std::string closestName(std::string_view wrong, const std::vector<std::string>& known) {
    // Long names are compared only when the lengths are close: typos, not strangers.
    constexpr std::size_t kLongestCompared = 64;
    if (wrong.size() > kLongestCompared) return {};
    // Up to 3 characters allow 1 edit, 4 to 8 allow 2, and 9 allow 3.
    const std::size_t allowed = wrong.size() <= 3 ? 1 : std::max<std::size_t>(2, wrong.size() / 3);
    std::string best;
    // One past the limit, so a distance equal to it still counts; on a tie the earlier name stays.
    std::size_t bestDistance = allowed + 1;
    for (const std::string& name : known) {
        const std::size_t gap = name.size() > wrong.size() ? name.size() - wrong.size() : wrong.size() - name.size();
        // The length gap is the least possible distance, so skipping here loses no match.
        if (gap > allowed || name.size() > kLongestCompared) continue;
        const std::size_t d = editDistance(wrong, name);
        if (d < bestDistance) {
            bestDistance = d;
            best = name;
        }
    }
    return best;
}

std::string didYouMean(std::string_view wrong, const std::vector<std::string>& known) {
    const std::string best = closestName(wrong, known);
    return best.empty() ? std::string() : " (did you mean '" + best + "'?)";
}

}  // namespace deeplight

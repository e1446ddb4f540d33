#pragma once
// The named bands of the world's drawing order ("Background", "Default",
// "Foreground", ...), back to front. A name not in the list draws in the
// "Default" band.
#include <string>
#include <string_view>
#include <vector>

namespace deeplight {

class SortingLayers {
public:
    static constexpr const char* kDefault = "Default";

    /// Just "Default".
    SortingLayers() : names_{kDefault} {}
    /// Back to front; "Default" is added at the end when missing.
    explicit SortingLayers(std::vector<std::string> backToFront);

    const std::vector<std::string>& names() const { return names_; }
    /// The band's place, back (0) to front; unknown names get the place of "Default".
    int rank(std::string_view name) const;
    bool isKnown(std::string_view name) const;

private:
    std::vector<std::string> names_;
    int defaultRank_ = 0;
};

}  // namespace deeplight

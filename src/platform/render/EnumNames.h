#pragma once
// The names of an enum's values, for scene files and messages, without the
// field codec. An enum with a name table of its own declares `enumNames()`
// next to it (see EnumName); one read by name or its number in order
// declares them once,
//
//   template <> struct EnumNames<FillMethod> {
//       static constexpr std::array<std::string_view, 4> kNames = {"None", "Horizontal", "Vertical", "Radial"};
//   };
//
// listed in the enum's value order, starting at 0.
#include <cstddef>
#include <string_view>

namespace deeplight {

template <class E>
struct EnumNames;

/// One entry of an enum's name table found by argument-dependent lookup
/// (`constexpr auto enumNames(BodyType)`), for enums read by name or number.
template <class E>
struct EnumName {
    E value;
    const char* name;
};

/// The name of an enum value, "?" when out of range.
template <class E>
std::string_view enumName(E value) {
    const auto& names = EnumNames<E>::kNames;
    const auto i = static_cast<std::size_t>(value);
    return i < names.size() ? names[i] : std::string_view("?");
}

}  // namespace deeplight

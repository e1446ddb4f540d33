#pragma once
// Enum fields read by name in scene files ("Radial", "MiddleCenter") as well
// as by their integer value. A component header declares the names once
// (platform/render/EnumNames.h); the codec goes next to the describe() that
// reads the field, in a .cpp or a codec header only .cpp files include:
//
//   template <> struct FieldCodec<FillMethod> : NamedEnumCodec<FillMethod> {};
#include <string>
#include <string_view>

#include "platform/FieldCodec.h"
#include "platform/render/EnumNames.h"

namespace deeplight {

template <class E>
struct NamedEnumCodec : PlainCodec<E> {
    static constexpr const char* kName = "name";
    static bool read(const nlohmann::json& j, FieldReadContext&, E& out, std::string& err) {
        const auto& names = EnumNames<E>::kNames;
        if (j.is_string()) {
            const std::string s = j.get<std::string>();
            for (std::size_t i = 0; i < names.size(); ++i) {
                if (names[i] == s) {
                    out = static_cast<E>(i);
                    return true;
                }
            }
        } else if (j.is_number_integer()) {
            const long long v = j.get<long long>();
            if (v >= 0 && v < static_cast<long long>(names.size())) {
                out = static_cast<E>(v);
                return true;
            }
        }
        err = "expected one of";
        for (std::size_t i = 0; i < names.size(); ++i) err += (i ? ", " : " ") + std::string(names[i]);
        return false;
    }
};

}  // namespace deeplight

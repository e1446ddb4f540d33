#pragma once
// Reading the optional argument of a named operation from a scene file
// (a button's argument): null or absent is no argument, true/false a bool,
// 3 an int, 0.5 a float, "text" a string, [a, b] a pair of floats and
// {"object": <reference>} a scene object.
#include <string>

#include "platform/FieldCodec.h"
#include "platform/OpArg.h"

namespace deeplight {

template <>
struct FieldCodec<OpArg> {
    static constexpr const char* kName = "operation argument";
    static bool read(const nlohmann::json& j, FieldReadContext& ctx, OpArg& out, std::string& err) {
        if (j.is_null()) { out = std::monostate{}; return true; }
        if (j.is_boolean()) { out = j.get<bool>(); return true; }
        if (j.is_number_integer()) { out = j.get<int>(); return true; }
        if (j.is_number_float()) { out = j.get<float>(); return true; }
        if (j.is_string()) { out = j.get<std::string>(); return true; }
        if (j.is_array()) {
            FloatPair pair{};
            if (!detail::readFloats(j, pair.data(), 2, err)) return false;
            out = pair;
            return true;
        }
        if (j.is_object() && j.size() == 1 && j.contains("object")) {
            ObjectRef ref;
            if (!FieldCodec<ObjectRef>::read(j["object"], ctx, ref, err)) return false;
            out = ref;
            return true;
        }
        err = "expected null, true/false, a number, a string, [a, b] or {\"object\": reference}";
        return false;
    }
    static void copy(const OpArg& from, OpArg& to, const RefRemap& remap) {
        if (const ObjectRef* ref = std::get_if<ObjectRef>(&from)) {
            ObjectRef mapped;
            FieldCodec<ObjectRef>::copy(*ref, mapped, remap);
            to = mapped;
        } else {
            to = from;
        }
    }
};

}  // namespace deeplight

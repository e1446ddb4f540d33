#pragma once
// The optional argument of a named operation (scheduled, asked by name,
// pressed on a button, called from an animation event).
#include <array>
#include <string>
#include <variant>

#include "platform/Ref.h"

namespace deeplight {

/// Two floats, as the attack details sent with "Damage": [0] the amount,
/// [1] the attacker's x position.
using FloatPair = std::array<float, 2>;

/// No argument, or one value.
using OpArg = std::variant<std::monostate, bool, int, float, std::string, FloatPair, ObjectRef>;

/// Reads an argument as a number (ints and floats both), or `fallback`.
float argAsFloat(const OpArg& arg, float fallback = 0.0f);
/// Reads an argument as an integer (a float is truncated), or `fallback`.
int argAsInt(const OpArg& arg, int fallback = 0);

}  // namespace deeplight

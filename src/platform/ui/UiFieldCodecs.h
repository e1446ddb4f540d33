#pragma once
// How the UI's enum fields are read from scene files. Only the .cpp files
// whose describe() declares such a field include this: the component headers
// stay free of the field codec and the JSON library.
#include "platform/render/NamedEnumCodec.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIText.h"

namespace deeplight {

template <>
struct FieldCodec<TextAlignment> : NamedEnumCodec<TextAlignment> {};
template <>
struct FieldCodec<FontFace> : NamedEnumCodec<FontFace> {};
template <>
struct FieldCodec<FillMethod> : NamedEnumCodec<FillMethod> {};

}  // namespace deeplight

#pragma once
// What a component class's header needs: the component base, scene objects,
// weak references, asset ids and the name of the registry's builder. The
// builder itself (platform/ComponentRegistry.h, which brings the field codec
// and the JSON library) is included only by the .cpp that defines describe(),
// so a small component header stays cheap to compile.
#include "platform/Assets.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace deeplight {

template <class C>
class TypeBuilder;

}  // namespace deeplight

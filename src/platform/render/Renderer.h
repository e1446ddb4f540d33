#pragma once
// What every drawn thing of the world shares: its place in the drawing
// order and its material. Cameras cull renderers by their object's layer.
#include <string>

#include "platform/Component.h"
#include "platform/ComponentDecl.h"

namespace deeplight {

class Renderer : public Component {
public:
    std::string sortingLayer = "Default";  ///< named band of the drawing order (see SortingLayers)
    int sortingOrder = 0;                  ///< order inside the band, lowest drawn first
    std::string material;                  ///< shader or blend setup by name; "" is the plain one

    /// Declares the fields above for a derived class C (from its .cpp, where
    /// the registry is included).
    template <class C>
    static void describeRenderer(TypeBuilder<C>& t) {
        t.field("sortingLayer", static_cast<std::string C::*>(&Renderer::sortingLayer))
            .field("sortingOrder", static_cast<int C::*>(&Renderer::sortingOrder))
            .field("material", static_cast<std::string C::*>(&Renderer::material));
    }
};

}  // namespace deeplight

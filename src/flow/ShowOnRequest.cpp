/*
 * Resolves its object at the moment of each request, not at start, and only switches on, so a
 * repeated request asks for the same state.
 */
#include "flow/ShowOnRequest.h"
#include "platform/ComponentRegistry.h"

namespace deeplight {

void ShowOnRequest::Show() {
    SceneObject* shown = target.get() ? target.get() : &object();
    shown->setActive(true);
}

void ShowOnRequest::describe(TypeBuilder<ShowOnRequest>& t) {
    t.field("target", &ShowOnRequest::target).operation("Show", &ShowOnRequest::Show);
}

}  // namespace deeplight

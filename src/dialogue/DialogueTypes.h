#pragma once
// Declares the dialogue and story text classes to the component registry.
namespace deeplight {

class ComponentRegistry;

/// The dialogue box, the levels' dialogue scripts, terminals, notes, hints,
/// speech bubbles, typed captions and the final level's trigger and choice.
void registerDialogueTypes(ComponentRegistry& registry);

}  // namespace deeplight

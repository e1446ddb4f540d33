#pragma once
// The dialogue classes over the shipped content (conversations and PO files),
// with an empty scene open for objects built in code.
#include <string>

#include "dialogue/DialogueTypes.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "support/ShippedContent.h"

namespace deeplight::test {

class ShippedDialogueFixture : public ShippedContentFixture {
protected:
    ShippedDialogueFixture() : ShippedContentFixture(registerDialogueTypes) {
        engine->scenes().registerScene("dialogue_empty", [](Scene&, std::string&) { return true; });
        engine->scenes().openNow("dialogue_empty");
    }
    Scene& scene() { return *engine->activeScene(); }
    SceneObject& make(std::string name, SceneObject* parent = nullptr) {
        return scene().createObject(std::move(name), parent);
    }
    void runSeconds(double seconds) {
        for (double t = 0.0; t < seconds - 1e-9; t += kFrameSec) step();
    }
};

}  // namespace deeplight::test

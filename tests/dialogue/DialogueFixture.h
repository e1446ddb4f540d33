#pragma once
// A dialogue box built in code on the headless fixture: window, portrait,
// name, text and two menu slots, wired as the shipped template wires them.
#include <string>
#include <vector>

#include "dialogue/DialoguePresenter.h"
#include "platform/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "support/SceneFixture.h"

namespace deeplight::test {

class DialogueFixture : public SceneFixture {
protected:
    DialogueFixture() {
        SceneObject& root = make("DialogueBox");
        root.addComponent<Canvas>().handlesInput = false;
        SceneObject& window = make("Window", &root);
        // The lower 400 px of a 1920x1080 screen (y runs up in the canvas).
        window.addComponent<UIRect>().place({0.5f, 0.0f}, {0.0f, 200.0f}, {1600.0f, 400.0f});
        window.addComponent<UIImage>();
        SceneObject& portraitObject = make("Portrait", &window);
        portraitImage = &portraitObject.addComponent<UIImage>();
        nameText = &make("Name", &window).addComponent<UIText>();
        bodyText = &make("Text", &window).addComponent<UIText>();
        box = &root.addComponent<DialoguePresenter>();
        box->window = &window;
        box->portrait = portraitImage;
        box->speakerName = nameText;
        box->body = bodyText;
        for (int i = 0; i < 2; ++i) {
            SceneObject& item = make("Item" + std::to_string(i), &window);
            item.addComponent<UIRect>().place({0.5f, 0.5f}, {0.0f, 200.0f - 100.0f * i}, {600.0f, 80.0f});
            item.addComponent<UIImage>();
            item.addComponent<UIText>();
            box->menuItems.push_back(&item);
        }
        engine().input().setScreenSize({1920.0f, 1080.0f});
        step();
    }

    static DialogueLine line(std::string text, std::string speaker = "Kira") {
        DialogueLine l;
        l.text = std::move(text);
        l.speaker = std::move(speaker);
        return l;
    }
    /// Presses and lets go of a key over two frames.
    void tap(KeyCode key) {
        engine().input().setKey(key, true);
        step();
        engine().input().setKey(key, false);
        step();
    }
    /// Runs frames until the current line has typed out (at most `maxFrames`).
    void typeOut(int maxFrames = 600) {
        for (int i = 0; i < maxFrames && box->isTyping(); ++i) step();
    }
    bool windowShown() const { return box->window.get()->activeSelf(); }

    DialoguePresenter* box = nullptr;
    UIImage* portraitImage = nullptr;
    UIText* nameText = nullptr;
    UIText* bodyText = nullptr;
};

}  // namespace deeplight::test

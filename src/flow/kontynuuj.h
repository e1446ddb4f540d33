#pragma once
// An old continue entry: the outer component has no fields and no behaviour;
// its nested fader opens the first five levels directly and fades out into
// "level0" from a fresh game.
#include <string>

#include "platform/ComponentDecl.h"

namespace deeplight {

class UIImage;
class AudioSource;

class kontynuuj : public Component {
public:
    /// The nested fader, registered as "kontynuuj.UIFade".
    class UIFade : public Component {
    public:
        /// The levels this fader opens directly: "level1" … "level5".
        static constexpr int kDirectLevels = 5;

        Ref<UIImage> fadeScreen;         ///< the full-screen overlay whose opacity rises
        float fadeSpeed = 1.0f;          ///< opacity gained per second of game time
        bool shouldFadeToBlack = false;  ///< the fade-out is running
        ObjectRef black;                 ///< shown when the fade-out starts
        Ref<AudioSource> Sound1;         ///< the sound faded out with the picture
        float startVolume = 1.0f;        ///< volume removed per half second of game time
        std::string nazwaSceny;          ///< scene value that no operation uses

        /// Shows `black` and starts the fade.
        void FadeToBlack();
        /// Reads "lewel" every frame: 1 … 5 open that level at once; 0 fades
        /// (while started) into "level0"; anything else does nothing.
        void frame() override;
        static void describe(TypeBuilder<UIFade>& t);

    private:
        void open(const std::string& sceneName);
        bool reportedMissing_ = false;
    };
};

}  // namespace deeplight

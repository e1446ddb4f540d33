#pragma once
// Times a level from its start to its exit on the game clock and keeps the
// level's records. At the start it sets the game speed of the speed assist
// and notes the deaths so far; every frame it adds the frame's game time
// (nothing while paused: the paused clock's frames are 0 long) and, with
// the speedrun timer on, shows the run's and the level's time in the
// corner. The level exit calls finish(): the records the run beats are
// written, the level's time joins the run's, and showResult() puts the
// run's figures beside the time in darkness, a new best marked.
#include <string>

#include "platform/ComponentDecl.h"
#include "flow/LevelRecord.h"

namespace deeplight {

class UIText;

class LevelRunTracker : public Component {
public:
    /// The tracker of the current level; none once its scene is gone.
    static Ref<LevelRunTracker> instance;

    /// Sorting order of its canvas: over the exit's closing panels and the pause menu.
    int sortOrder = 95;

    void awake() override;
    void start() override;
    /// The exit is reached: stops the clock, writes the records and the run's time.
    void finish();
    /// Shows the run's figures on the exit panel (after the time in darkness).
    void showResult();

    /// Game time of this level so far, seconds.
    double levelSeconds() const { return levelSec_; }
    /// The run's time: the finished levels' plus this one's, ms.
    long long runMs() const { return runBaseMs_ + levelMs(); }
    bool finished() const { return finished_; }
    /// What finish() measured and which records it beat (RecordField bits).
    const LevelResult& result() const { return result_; }
    int improved() const { return improved_; }

    static void describe(TypeBuilder<LevelRunTracker>& t);

private:
    void frame() override;
    void buildTexts();
    void showTimer();
    std::string resultText() const;
    long long levelMs() const;

    double levelSec_ = 0.0;
    long long runBaseMs_ = 0;
    long long shownMs_ = -1;
    int deathsAtStart_ = 0;
    int assists_ = 0;
    bool timerOn_ = false;
    bool finished_ = false;
    LevelResult result_;
    LevelRecord before_;
    int improved_ = 0;
    ObjectRef timerBox_;
    Ref<UIText> runText_;
    Ref<UIText> levelText_;
    ObjectRef resultBox_;
    Ref<UIText> resultText_;
};

}  // namespace deeplight

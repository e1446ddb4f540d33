/*
 * Measures one run of a level and turns it into records and on-screen figures. start() takes the
 * starting values from the preference store and builds the texts, frame() adds up game time,
 * finish() freezes the measurement and stores it, and showResult() displays it. finish() has to
 * come before showResult(), which does nothing otherwise. The static instance is how the level
 * exit reaches the tracker, and the countdown's own instance supplies the time in darkness.
 */
#include "flow/LevelRunTracker.h"
#include "platform/ComponentRegistry.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "flow/CodeUi.h"
#include "flow/odlicz60sekund.h"
#include "platform/Engine.h"
#include "platform/OptionSettings.h"
#include "platform/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace deeplight {

Ref<LevelRunTracker> LevelRunTracker::instance;

namespace {
constexpr double kMsPerSec = 1000.0;
constexpr Color kTimerBack{0.0f, 0.0f, 0.0f, 0.45f};
constexpr Color kResultColor{1.0f, 0.92f, 0.7f, 1.0f};
constexpr Vec2 kTimerAt{-330.0f, -60.0f};  // from the top right corner, left of the pause button
constexpr Vec2 kTimerSize{360.0f, 100.0f};
constexpr float kTimerFontPx = 34.0f;
constexpr float kTimerLabelPx = 26.0f;
constexpr Vec2 kResultAt{0.0f, -250.0f};  // from the centre: under the time in darkness
constexpr Vec2 kResultSize{1500.0f, 220.0f};
constexpr float kResultFontPx = 36.0f;

// Rounds down to whole milliseconds, so 1.2399 s gives 1239. The limits are checked before the
// cast because converting a double outside the range of int is undefined.
int secondsToMs(double sec) {
    const double ms = std::floor(sec * kMsPerSec);
    return ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms < 0.0 ? 0.0 : ms);
}
}  // namespace

void LevelRunTracker::awake() { instance = this; }

void LevelRunTracker::start() {
    PreferenceStore& prefs = engine().prefs();
    engine().clock().setTimeScale(playTimeScale(prefs));
    // The stored death counter is not reset here, so the level's share is a difference: 12 now and
    // 15 at the exit make 3 deaths.
    deathsAtStart_ = prefs.getInt(prefkeys::kDeaths);
    // Read once, at the start: finish() marks the records with this value even if an option
    // changes during the level.
    assists_ = activeAssists(prefs);
    runBaseMs_ = prefs.getInt(prefkeys::kRunTimeMs);
    if (runBaseMs_ < 0) runBaseMs_ = 0;
    timerOn_ = optionOn(prefs, options::kSpeedrunTimer);
    buildTexts();
    showTimer();
}

// Builds the timer and the result box under one canvas of their own. Both are built in any case
// and only switched on or off, so showResult() needs no construction at the exit. The canvas takes
// no input and leaves clicks to the menus.
void LevelRunTracker::buildTexts() {
    SceneObject& canvasObject = scene().createObject("RunCanvas", &object());
    auto& canvas = canvasObject.addComponent<Canvas>();
    canvas.sortOrder = sortOrder;
    canvas.handlesInput = false;
    SceneObject& timer = scene().createObject("Timer", &canvasObject);
    timer.addComponent<UIRect>().place({1.0f, 1.0f}, kTimerAt, kTimerSize);
    timer.addComponent<UIImage>().color = kTimerBack;
    // The two timer lines share the box: with a height of 100, each is 50 high and they are
    // centred 25 above and 25 below the middle.
    const float half = kTimerSize.y * 0.25f;
    const Vec2 line{kTimerSize.x - 20.0f, kTimerSize.y * 0.5f};
    runText_ = &addText(timer, "Run", {0.5f, 0.5f}, {0.0f, half}, line, TextAlignment::MiddleRight, kTimerFontPx);
    levelText_ = &addText(timer, "Level", {0.5f, 0.5f}, {0.0f, -half}, line, TextAlignment::MiddleRight, kTimerFontPx);
    const int language = engine().prefs().getInt(prefkeys::kLanguage);
    addText(timer, "RunLabel", {0.5f, 0.5f}, {0.0f, half}, line, TextAlignment::MiddleLeft, kTimerLabelPx).text =
        localText(engine(), language, "timer/run");
    addText(timer, "LevelLabel", {0.5f, 0.5f}, {0.0f, -half}, line, TextAlignment::MiddleLeft, kTimerLabelPx).text =
        localText(engine(), language, "timer/level");
    timer.setActive(timerOn_);
    timerBox_ = &timer;
    SceneObject& result = scene().createObject("Result", &canvasObject);
    result.addComponent<UIRect>().place({0.5f, 0.5f}, kResultAt, kResultSize);
    UIText& text = addText(result, "Text", {0.5f, 0.5f}, {0.0f, 0.0f}, kResultSize, TextAlignment::MiddleCenter,
                           kResultFontPx);
    text.color = kResultColor;
    resultText_ = &text;
    result.setActive(false);
    resultBox_ = &result;
}

long long LevelRunTracker::levelMs() const { return secondsToMs(levelSec_); }

void LevelRunTracker::frame() {
    // Time stops counting here once the exit is reached, so the timer stays at the figure that was
    // recorded.
    if (finished_) return;
    levelSec_ += engine().clock().deltaTime();
    showTimer();
}

void LevelRunTracker::showTimer() {
    if (!timerOn_) return;
    const long long ms = levelMs();
    // Skips rewriting the texts when the millisecond has not changed, as in a pause. shownMs_
    // starts at -1, so the first call writes even at 0.
    if (ms == shownMs_) return;
    shownMs_ = ms;
    if (UIText* t = runText_.get()) t->setText(formatRunTime(runBaseMs_ + ms));
    if (UIText* t = levelText_.get()) t->setText(formatRunTime(ms));
}

// Works once. A second call would compare the run with records it has just set, find only ties,
// and lose the new-best marks in improved_.
void LevelRunTracker::finish() {
    if (finished_) return;
    finished_ = true;
    showTimer();
    PreferenceStore& prefs = engine().prefs();
    result_.timeMs = static_cast<int>(levelMs());
    // Never below 0, even if the stored counter was lowered during the level.
    result_.deaths = std::max(0, prefs.getInt(prefkeys::kDeaths) - deathsAtStart_);
    const odlicz60sekund* countdown = odlicz60sekund::instance.get();
    // A level without a countdown counts as 0 ms in darkness, and that 0 is stored as its record.
    result_.darkMs = countdown ? secondsToMs(countdown->timeLeft2) : 0;
    result_.assists = assists_;
    const std::string& level = engine().scenes().activeName();
    before_ = readRecord(prefs, level);
    improved_ = improveRecord(prefs, level, result_);
    // runBaseMs_ itself stays as it was, so runMs() does not count this level twice after the
    // finish. The sum is a long long and is capped before it is stored as an int.
    const long long run = runBaseMs_ + result_.timeMs;
    prefs.setInt(prefkeys::kRunTimeMs, run >= INT_MAX ? INT_MAX : static_cast<int>(run));
    // The level exit flushes right after this, with the next level.
}

std::string LevelRunTracker::resultText() const {
    const int language = engine().prefs().getInt(prefkeys::kLanguage);
    const auto say = [&](std::string_view id) { return localText(engine(), language, id); };
    const auto line = [&](std::string_view id, const std::string& now, const std::optional<int>& best, int field,
                          auto format) {
        // A beaten field shows only the new-best text. Otherwise the earlier best follows in
        // brackets: a time of 65000 ms against 62345 gives "1:05.000   (…: 1:02.345)" after its
        // label.
        std::string text = say(id) + ": " + now;
        if (improved_ & field) return text + "   " + say("record/new_best");
        if (best) text += "   (" + say("record/best") + ": " + format(*best) + ")";
        return text;
    };
    const auto time = [](int ms) { return formatRunTime(ms); };
    const auto count = [](int n) { return std::to_string(n); };
    std::string text = line("record/time", formatRunTime(result_.timeMs), before_.timeMs, kRecordTime, time) + "\n" +
                       line("record/deaths", count(result_.deaths), before_.deaths, kRecordDeaths, count) + "\n" +
                       line("record/darkness", formatRunTime(result_.darkMs), before_.darkMs, kRecordDark, time);
    if (assists_ != 0) text += "\n" + say("record/assisted");
    return text;
}

void LevelRunTracker::showResult() {
    if (!finished_) return;
    if (UIText* t = resultText_.get()) t->setText(resultText());
    if (SceneObject* box = resultBox_.get()) box->setActive(true);
}

// Both operations can also be asked for by name, not just through instance.
void LevelRunTracker::describe(TypeBuilder<LevelRunTracker>& t) {
    t.field("sortOrder", &LevelRunTracker::sortOrder)
        .operation("finish", &LevelRunTracker::finish)
        .operation("showResult", &LevelRunTracker::showResult);
}

}  // namespace deeplight

#pragma once
// Every key of the preference store, named once. The game reads and writes
// the store only through these names, so a misspelt key is a compile error
// instead of a value that silently reads 0. The spellings are the saved
// file's and never change: renaming one would lose every player's progress.
// docs/preferences.md lists what each one holds.
#include <array>
#include <cstddef>
#include <string_view>

namespace deeplight::prefkeys {

// Progress
inline constexpr std::string_view kLevel = "lewel";              ///< level to resume: 0 the prologue, N "levelN"
inline constexpr std::string_view kLastExitLevel = "ktorylevel";  ///< the level written at the last level exit
inline constexpr std::string_view kLetterSlot = "literki";        ///< letter slot a new game resets
inline constexpr std::string_view kPrologueSlot = "prolog";       ///< prologue slot of the first run
inline constexpr std::string_view kCountdownSlot = "lev1";        ///< slot the end-of-level countdown creates

/// Letters of the game, numbered 1 … kLetterCount.
inline constexpr int kLetterCount = 21;
/// "lit1" … "lit21": 1 when that artefact letter was found.
inline constexpr std::array<std::string_view, kLetterCount> kLetterFlags{
    "lit1",  "lit2",  "lit3",  "lit4",  "lit5",  "lit6",  "lit7",  "lit8",  "lit9",  "lit10", "lit11",
    "lit12", "lit13", "lit14", "lit15", "lit16", "lit17", "lit18", "lit19", "lit20", "lit21",
};

// Statistics (counters)
inline constexpr std::string_view kBatteries = "ilebaterii";        ///< batteries picked up
inline constexpr std::string_view kArtefacts = "ileartefaktow";     ///< artefact letters picked up
inline constexpr std::string_view kDeaths = "ilesmierci";           ///< deaths of the heroine
inline constexpr std::string_view kCheckpoints = "ilecheckpointow";  ///< checkpoints reached
inline constexpr std::string_view kTerminals = "ilekomputerow";     ///< terminals read
inline constexpr std::string_view kDoorsSlot = "iledrzwi";          ///< statistic slot of the first run
inline constexpr std::string_view kKeysSlot = "ilekluczy";          ///< statistic slot of the first run

// Settings
inline constexpr std::string_view kLanguage = "language";  ///< 1 English … 9 Korean; absent before the intro
inline constexpr std::string_view kSound = "muzyka";       ///< 1 sound on, anything else off
inline constexpr std::string_view kFilmGrain = "fx";       ///< 1 film grain on, 0 off
inline constexpr std::string_view kFullscreen = "screen";  ///< 1 full screen, 0 windowed, as last chosen

// Key bindings (strings: the key's name)
inline constexpr std::string_view kJumpKey = "jump";  ///< default "Space"
inline constexpr std::string_view kDashKey = "dash";  ///< default "X"
inline constexpr std::string_view kUseKey = "use";    ///< default "Z"

// Options of our own (integers). Absent means the option's default
// (platform/OptionSettings.h holds the ranges and defaults).
inline constexpr std::string_view kMusicVolume = "opt.musicVolume";      ///< music volume, 0-100 %
inline constexpr std::string_view kEffectsVolume = "opt.effectsVolume";  ///< sound effects volume, 0-100 %
inline constexpr std::string_view kWindowSize = "opt.windowSize";        ///< windowed size, index into the size list
inline constexpr std::string_view kVsync = "opt.vsync";                  ///< 1 wait for the display, 0 not
inline constexpr std::string_view kGameSpeed = "opt.gameSpeed";          ///< assist: game speed in play, 50-100 %
inline constexpr std::string_view kNoShake = "opt.noShake";              ///< assist: 1 no screen shake
inline constexpr std::string_view kReducedFlashing = "opt.reducedFlashing";  ///< assist: 1 softer flashes
inline constexpr std::string_view kLongJumpBuffer = "opt.longJumpBuffer";    ///< assist: 1 a longer jump buffer
inline constexpr std::string_view kSpeedrunTimer = "opt.speedrunTimer";  ///< 1 the run and level timer on screen
inline constexpr std::string_view kTouchSize = "opt.touchSize";          ///< touch controls' size, 50-150 %
inline constexpr std::string_view kTouchOpacity = "opt.touchOpacity";    ///< touch controls' opacity, 20-100 %
inline constexpr std::string_view kTouchRaise = "opt.touchRaise";        ///< touch controls raised from the bottom, 0-300 px
inline constexpr std::string_view kTouchLeftHanded = "opt.touchLeftHanded";  ///< 1 buttons on the left, arrows on the right
inline constexpr std::string_view kTouchInset = "opt.touchInset";        ///< touch controls moved in from the sides, 0-200 px
inline constexpr std::string_view kRunTimeMs = "run.timeMs";             ///< the run's time over finished levels, ms of game time

/// Per-level records: the prefix, the level's scene name and one of the
/// suffixes ("record.level5.timeMs").
inline constexpr std::string_view kRecordPrefix = "record.";
inline constexpr std::string_view kRecordTimeSuffix = ".timeMs";      ///< best time to the exit, ms of game time
inline constexpr std::string_view kRecordDeathsSuffix = ".deaths";    ///< fewest deaths on the way
inline constexpr std::string_view kRecordDarkSuffix = ".darkMs";      ///< least time in darkness, ms
inline constexpr std::string_view kRecordAssistSuffix = ".assisted";  ///< 1 bit per field above set with an assist on

/// Remapped controls (strings): "bind.<action>.key" holds a key name,
/// "bind.<action>.pad" a pad button name ("" none), for the actions of
/// platform/input/ActionRemap.h. Jump, dash and use keep their keys in
/// "jump", "dash" and "use" above.
inline constexpr std::string_view kBindPrefix = "bind.";
inline constexpr std::string_view kBindKeySuffix = ".key";
inline constexpr std::string_view kBindPadSuffix = ".pad";

}  // namespace deeplight::prefkeys

// Makes the seed inputs of every fuzz target with the game's own writers:
// games of every rule set for the rules of release 0.45, 0.41 and 0.36,
// replays recorded through the controls, key files and settings files of
// each release, skin files and Ogg Vorbis music. Deterministic, so a run on an unchanged tree
// remakes the same files. Usage: qv_make_fuzz_seeds FOLDER
#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/test_game_fuzz.h"
#include "core/test_ruleset_sim.h"
#include "files/files.h"
#include "frontend/media/skin.h"
#include "frontend/media/test_music.h"
#include "fuzz-seeds/test_datafile_seeds.h"
#include "fuzz-seeds/test_image_seeds.h"
#include "fuzz-seeds/test_module_seeds.h"
#include "options/apply.h"
#include "options/ini.h"
#include "options/scenario.h"
#include "releases/r036/replay036.h"
#include "releases/r036/test_sim036.h"
#include "releases/r036/ui/options/input036.h"
#include "releases/r036/ui/options/settings036.h"
#include "releases/r041/replay041.h"
#include "releases/r041/test_game041_fuzz.h"
#include "releases/r041/ui/options/input041.h"
#include "releases/r041/ui/options/settings041.h"
#include "runner/control.h"
#include "runner/input.h"
#include "runner/keys.h"
#include "runner/play_step.h"
#include "runner/replay.h"

namespace {

namespace fs = std::filesystem;

// A fresh, empty folder for one target's seeds.
fs::path targetFolder(const fs::path& root, const char* target) {
  const fs::path folder = root / target;
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// A failure is said by the save itself.
bool writeFile(const fs::path& path, std::string_view contents) { return QVFile_replace(path.c_str(), contents); }

std::string numbered(const char* stem, size_t n) {
  char name[64];
  std::snprintf(name, sizeof name, "%s-%02zu", stem, n);
  return name;
}

// ---- Rules ------------------------------------------------------------------

// The determinism test's move stream, up to the end of the game.
bool makeGameSeeds(const fs::path& root) {
  const fs::path folder = targetFolder(root, "fuzz_core_game");
  const std::vector<QVRuleSet> sets = QVRuleSet_all();
  for (size_t i = 0; i < sets.size(); ++i) {
    const uint32_t seed = 0xC0FFEEu + static_cast<uint32_t>(i);
    QVGame game = QVRuleSet_start(sets[i], seed);
    QVMoveStream stream{seed * 31u + 7u};
    uint8_t dasDelay = 10;
    std::vector<QVMove> moves;
    while (moves.size() < 600 && game.state != QV_STATE_OVER) {
      moves.push_back(QVMoveStream_next(&stream));
      QVRuleSet_step(&game, moves.back(), &dasDelay);
    }
    const std::vector<uint8_t> bytes = QVGameFuzzInput_encode(static_cast<uint8_t>(i), seed, moves);
    if (!writeFile(folder / numbered("set", i), {reinterpret_cast<const char*>(bytes.data()), bytes.size()})) {
      return false;
    }
  }
  return true;
}

// ---- Release 0.41's rules ---------------------------------------------------

// Moves of the stream from the game on under a release's rules, up to its
// end or a number of steps.
std::vector<QVMove> movesToTheEnd(const QVRules* rules, QVGame game, QVMoveStream* stream, uint8_t dasDelay,
                                  size_t steps) {
  std::vector<QVMove> moves;
  while (moves.size() < steps && game.state != QV_STATE_OVER) {
    moves.push_back(QVMoveStream_next(stream));
    QVRuleSet_stepWith(rules, &game, moves.back(), &dasDelay);
  }
  return moves;
}

// The bytes of a release's snapshot after its version stamp to rewrite so
// that it reads as another record.
std::vector<std::pair<size_t, uint8_t>> patchesBetween(const QVReplayLayout* layout, size_t headerSize,
                                                       const QVGame& from, const QVGame& to) {
  std::vector<uint8_t> before(headerSize), after(headerSize);
  QVReplay_encodeHeader(layout, &from, before.data());
  QVReplay_encodeHeader(layout, &to, after.data());
  std::vector<std::pair<size_t, uint8_t>> patches;
  for (size_t i = QV_REPLAY_VERSION_SIZE; i < headerSize; ++i) {
    if (before[i] != after[i]) patches.emplace_back(i, after[i]);
  }
  return patches;
}

// A rule release 0.41 plays its own way, switched on in a game under way.
struct SwitchedRule {
  const char* name;
  void (*apply)(QVGame* game);
};

constexpr SwitchedRule QV_SWITCHED_RULES_041[] = {
    {"master", [](QVGame* g) { g->speedCurve = QV_CURVE_MASTER; }},
    {"death-300", [](QVGame* g) { g->speedCurve = QV_CURVE_DEATH_300; }},
    {"arika", [](QVGame* g) { g->rotationSystem = QV_ROTS_ARIKA; }},
    {"tengen-under-ceiling",
     [](QVGame* g) {
       g->rotationSystem = QV_ROTS_TENGEN;
       g->enterAbove = 0;
     }},
    {"fibonacci-cascade",
     [](QVGame* g) {
       g->lineScoring = QV_LSCO_FIBONACCI;
       g->clearGravity = QV_GRAV_CASCADE;
     }},
};

// What a release's game target reads: its rule sets, its rules and its
// snapshot, and the rules switched on in games under way.
struct GameSeedRelease {
  const char* target;
  std::vector<QVRuleSet> (*ruleSets)();
  const QVSimRelease* sim;
  const QVReplayLayout* layout;
  size_t headerSize;
  uint32_t seed;
  std::span<const SwitchedRule> switchedRules;
};

// The input's game before its snapshot is patched, as the target plays it.
QVGame warmUp(const GameSeedRelease& release, const QVRuleSet& set, uint32_t seed, int steps, QVMoveStream* stream,
              uint8_t* dasDelay) {
  QVGame game = QVRuleSet_startFor(*release.sim, set, seed);
  for (int i = 0; i < steps && game.state != QV_STATE_OVER; ++i) {
    QVRuleSet_stepWith(release.sim->rules, &game, QVMoveStream_next(stream), dasDelay);
  }
  return game;
}

bool writeGameSeed(const fs::path& path, const QVGame041FuzzInput& input, size_t ruleSets) {
  const std::vector<uint8_t> bytes = QVGame041FuzzInput_encode(input, ruleSets);
  return writeFile(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

// Every rule set from its start or from a stack, played by its move stream
// to the end; then games under way whose snapshot is patched to one of the
// rules the release plays or stores its own way.
bool makeReleaseGameSeeds(const fs::path& root, const GameSeedRelease& release) {
  const fs::path folder = targetFolder(root, release.target);
  const std::vector<QVRuleSet> sets = release.ruleSets();
  for (size_t i = 0; i < sets.size(); ++i) {
    const uint32_t seed = release.seed + 0xC0FFEEu + static_cast<uint32_t>(i);
    QVGame041FuzzInput input{i, seed, seed * 31u + 7u, static_cast<int>(i % 3) * 150, {}, {}};
    QVMoveStream stream{input.moveSeed};
    uint8_t dasDelay = 10;
    const QVGame game = warmUp(release, sets[i], input.seed, input.warmUp, &stream, &dasDelay);
    input.moves = movesToTheEnd(release.sim->rules, game, &stream, dasDelay, 500);
    if (!writeGameSeed(folder / numbered("set", i), input, sets.size())) return false;
  }
  for (const SwitchedRule& rule : release.switchedRules) {
    const uint32_t seed = release.seed >> 24;
    QVGame041FuzzInput input{0, seed, seed << 8 | seed, 300, {}, {}};
    QVMoveStream stream{input.moveSeed};
    uint8_t dasDelay = 10;
    const QVGame game = warmUp(release, sets[0], input.seed, input.warmUp, &stream, &dasDelay);
    QVGame switched = game;
    rule.apply(&switched);
    input.patches = patchesBetween(release.layout, release.headerSize, game, switched);
    // The patched snapshot must be one the release's reader takes, or the
    // seed would stop at the reader.
    std::vector<uint8_t> header(release.headerSize);
    QVReplay_encodeHeader(release.layout, &game, header.data());
    for (const auto& [position, byte] : input.patches) header[position] = byte;
    QVGame read = game;
    if (input.patches.empty() || input.patches.size() > QV_GAME041_FUZZ_MAX_PATCHES ||
        !QVReplay_decodeHeader(release.layout, header.data(), header.size(), &read) || !(read == switched)) {
      std::fprintf(stderr, "%s is no snapshot an input can patch to\n", rule.name);
      return false;
    }
    input.moves = movesToTheEnd(release.sim->rules, switched, &stream, dasDelay, 500);
    if (!writeGameSeed(folder / (std::string("switched-") + rule.name), input, sets.size())) return false;
  }
  return true;
}

// Release 0.41's game target plays the rule sets of release 0.45.
bool makeGame041Seeds(const fs::path& root) {
  const GameSeedRelease release = {
      .target = "fuzz_r041_game041",
      .ruleSets = QVRuleSet_all,
      .sim = &QV_SIM_RELEASE_041,
      .layout = &QV_REPLAY_LAYOUT_041,
      .headerSize = QV_REPLAY_HEADER_SIZE,
      .seed = 0x41000000u,
      .switchedRules = QV_SWITCHED_RULES_041,
  };
  return makeReleaseGameSeeds(root, release);
}

// ---- Release 0.36's rules ---------------------------------------------------

// Release 0.36's game target reads its input in the order and ranges of
// release 0.41's (test_game041_fuzz.h), but patches its own, shorter snapshot.
// A patch position is read in as many bytes under either snapshot's range,
// so release 0.41's encoder writes one within the shorter snapshot as
// release 0.36's target reads it.
static_assert(QV_REPLAY_HEADER_SIZE_036 - 1 - QV_REPLAY_VERSION_SIZE > UINT8_MAX &&
              QV_REPLAY_HEADER_SIZE_036 <= QV_GAME041_FUZZ_LAST_PATCH + 1);

// What release 0.36 stores its own way, switched on in a game under way:
// its gimmick numbers, its randomizers with their piece sets, its squares.
constexpr SwitchedRule QV_SWITCHED_RULES_036[] = {
    {"baboo", [](QVGame* g) { g->gimmick = QV_GIMMICK_BABOO; }},
    {"items", [](QVGame* g) { g->gimmick = QV_GIMMICK_ITEMS; }},
    {"six-piece-bag", [](QVGame* g) { QVGame_setRandomizer036(g, QV_RAND_036_BAG_6); }},
    {"ten-piece-memoryless", [](QVGame* g) { QVGame_setRandomizer036(g, QV_RAND_036_MEMORYLESS_10); }},
    {"squares", [](QVGame* g) { QVGame_setSquares036(g, 1); }},
    {"game-boy-heart-under-ceiling",
     [](QVGame* g) {
       g->speedCurve = QV_CURVE_GAME_BOY_HEART;
       g->enterAbove = 0;
     }},
};

bool makeGame036Seeds(const fs::path& root) {
  const GameSeedRelease release = {
      .target = "fuzz_r036_game036",
      .ruleSets = QVRuleSet_all036,
      .sim = &QV_SIM_RELEASE_036,
      .layout = &QV_REPLAY_LAYOUT_036,
      .headerSize = QV_REPLAY_HEADER_SIZE_036,
      .seed = 0x36000000u,
      .switchedRules = QV_SWITCHED_RULES_036,
  };
  return makeReleaseGameSeeds(root, release);
}

// ---- Replays ----------------------------------------------------------------

// Held keys as a player might hold them: runs of a few steps each.
struct KeyScript {
  uint32_t state;
  int32_t word = 0;
  int left = 0;
};

int32_t KeyScript_next(KeyScript* script) {
  static constexpr int32_t choices[] = {
      0, QV_KEY_LEFT, QV_KEY_RIGHT, QV_KEY_SOFT_DROP, QV_KEY_HARD_DROP, QV_KEY_ROTATE_LEFT,
      QV_KEY_ROTATE_RIGHT | QV_KEY_RIGHT, QV_KEY_HOLD, QV_KEY_FAR_LEFT, QV_KEY_FAR_RIGHT | QV_KEY_ALT_ROTATE_LEFT,
      QV_KEY_ALT_FIRM_DROP, QV_KEY_ALT_HOLD | QV_KEY_ROTATE_LEFT_TWICE,
  };
  if (script->left == 0) {
    script->state = script->state * 1664525u + 1013904223u;
    script->word = choices[(script->state >> 8) % std::size(choices)];
    script->left = 1 + static_cast<int>(script->state >> 28);
  }
  --script->left;
  return script->word;
}

QVControlState playerControls() {
  QVControlState control{};
  control.dasDelay = 8;
  control.dasSpeed = 2;
  control.softDropSpeed = 1;
  control.softDropLock = QV_DROP_LOCK_ON_RELEASE;
  control.hardDropLock = QV_DROP_LOCK;
  control.initialRotation = 1;
  return control;
}

// Plays a rule set through the controls and records from a step on, as the
// '[' key does, for a number of steps.
bool recordReplay(const fs::path& path, const QVRuleSet& set, uint32_t seed, int recordFrom, int steps) {
  QVGame game = QVRuleSet_start(set, seed);
  QVControlState control = playerControls();
  KeyScript script{seed};
  for (int i = 0;; ++i) {
    if (i == recordFrom && !(control.recording = QVReplay_create(path.c_str(), &game))) break;
    if (i == recordFrom + steps || game.state == QV_STATE_OVER) break;
    QVMove move{};
    QVPlay_moveOfStep(&control, &move, KeyScript_next(&script), &game);
    QVRuleSet_step(&game, move, &control.dasDelay);
  }
  QVReplay_close(control.recording);
  return control.recording != nullptr;
}

// Recorded from recordFrom, or earlier when the game is over by then.
bool recordMidGame(const fs::path& path, const QVRuleSet& set, uint32_t seed, int recordFrom, int steps) {
  for (int from = recordFrom;; from /= 2) {
    if (recordReplay(path, set, seed, from, steps)) return true;
    if (from == 0) break;
  }
  std::fprintf(stderr, "cannot record %s\n", path.c_str());
  return false;
}

bool makeReplaySeeds(const fs::path& root) {
  const fs::path folder = targetFolder(root, "fuzz_runner_replay");
  const std::vector<QVRuleSet> sets = QVRuleSet_all();
  // Every rule set recorded mid-game, with a stack in the snapshot.
  for (size_t i = 0; i < sets.size(); ++i) {
    if (!recordMidGame(folder / numbered("set", i), sets[i], 0x5EED + static_cast<uint32_t>(i), 240, 200)) return false;
  }
  // A Baboo! game from its first step, and a bare snapshot.
  QVRuleSet baboo{"baboo"};
  baboo.gimmick = QV_GIMMICK_BABOO;
  return recordMidGame(folder / "baboo-from-start", baboo, 7, 0, 400) && recordMidGame(folder / "bare", baboo, 7, 0, 0);
}

// ---- Key files --------------------------------------------------------------

// Joystick buttons and both directions of axes, and bindings to inputs that
// are not there.
QVBindings joystickBindings() {
  QVBindings bindings = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  bindings[0][0] = {0, QV_BINDING_BUTTON, 3};
  bindings[0][1] = {0, 1, -1};
  bindings[0][2] = {0, 0, 0};
  bindings[0][3] = {1, 2, -3};
  bindings[1][4] = {7, 4, 2};
  bindings[1][5] = {9, QV_BINDING_BUTTON, 40};
  bindings[1][6] = {2, 6, -4};
  bindings[1][7] = {QV_BINDING_KEYBOARD, QV_BINDING_KEYBOARD, 127};
  bindings[1][8] = {QV_BINDING_KEYBOARD, 5, -20};
  return bindings;
}

// After the file, devices with buttons held and sticks pushed, and a few
// key presses and releases.
std::string withDevices(std::string file) {
  file += std::string("\x03\x1a\x9a\x43", 4);
  for (int i = 0; i < 96; ++i) file.push_back(static_cast<char>(i * 37 ^ 0x5A));
  return file;
}

bool makeKeyFileSeeds(const fs::path& root) {
  const fs::path folder = targetFolder(root, "fuzz_runner_keyfile");
  const QVBindings defaults = {QV_DEFAULT_BINDINGS, QV_DEFAULT_BINDINGS};
  const QVBindings joysticks = joystickBindings();
  if (!QVKeyFile_save(&defaults, (folder / "defaults").c_str()) ||
      !QVKeyFile_save(&joysticks, (folder / "joysticks").c_str())) {
    return false;
  }
  const auto saved = QVKeyFile_encode(&joysticks);
  const std::string file(reinterpret_cast<const char*>(saved.data()), saved.size());
  // A short file sets the first player's keys only.
  return writeFile(folder / "short", file.substr(0, 50)) &&
         writeFile(folder / "joysticks-with-devices", withDevices(file));
}

// Release 0.36's key file: the first player's records only. The shared
// writer's file of two players shows how a file of another release reads.
bool makeKeyFile036Seeds(const fs::path& root) {
  const fs::path folder = targetFolder(root, "fuzz_r036options_input036");
  QVInput input;
  QVInput_setup(&input, nullptr);
  QVKeyFile036_decode(&input.bindings, {});
  if (!QVInput036_saveBindings(&input, (folder / "defaults").c_str())) return false;
  input.bindings = joystickBindings();
  input.bindings[1].fill(QV_NO_BINDING_036);
  if (!QVInput036_saveBindings(&input, (folder / "joysticks").c_str())) return false;
  const auto saved = QVKeyFile036_encode(&input.bindings);
  const std::string file(reinterpret_cast<const char*>(saved.data()), saved.size());
  const QVBindings both = joystickBindings();
  const auto shared = QVKeyFile_encode(&both);
  // A short file ends inside a record, whose missing bytes read as -1.
  return writeFile(folder / "short", file.substr(0, 20)) &&
         writeFile(folder / "two-players", {reinterpret_cast<const char*>(shared.data()), shared.size()});
}

// Release 0.41's key file: both players' records, as the shared writer
// saves them.
bool makeKeyFile041Seeds(const fs::path& root) {
  const fs::path folder = targetFolder(root, "fuzz_r041options_input041");
  QVInput input;
  QVInput_setup(&input, nullptr);
  if (!QVInput041_saveBindings(&input, (folder / "defaults").c_str())) return false;
  input.bindings = joystickBindings();
  if (!QVInput041_saveBindings(&input, (folder / "joysticks").c_str())) return false;
  const auto saved = QVKeyFile_encode(&input.bindings);
  const std::string file(reinterpret_cast<const char*>(saved.data()), saved.size());
  // A short file ends inside the second player's records; the device bytes
  // the shared key-file target reads after a file are left unread here.
  return writeFile(folder / "short", file.substr(0, 50)) &&
         writeFile(folder / "joysticks-then-devices", withDevices(file));
}

// ---- Settings files -----------------------------------------------------------

QVOptions defaultOptions() {
  QVOptions options = QV_DEFAULT_OPTIONS;
  QVOptions_setDefaults(&options);
  return options;
}

// The longest skin path a settings file keeps.
std::string longestSkinPath() { return std::string(QV_PATH_MAX - 10, 's') + "/long.skin"; }

bool makeSettingsSeeds(const fs::path& root) {
  const fs::path folder = targetFolder(root, "fuzz_options_ini");
  const QVOptions defaults = defaultOptions();
  QVPath_setSkinPath("default.skin");
  if (!writeFile(folder / "defaults", QVIni_format(&defaults))) return false;
  // Each preset's values saved as a player's settings.
  for (uint32_t i = 0; i < QV_SCENARIO_COUNT; ++i) {
    QVScenario_clearOptions();
    QVScenario_fillOptions(i);
    QVOptions options = defaults;
    for (uint32_t row = 0; row < QV_RULE_OPTION_COUNT; ++row) {
      if (scenarioOptions[row] != QV_OPTION_UNCHANGED) options[row] = scenarioOptions[row];
    }
    if (!writeFile(folder / numbered("preset", i), QVIni_format(&options))) return false;
  }
  QVPath_setSkinPath(longestSkinPath().c_str());
  if (!writeFile(folder / "longest-skin", QVIni_format(&defaults))) return false;
  // What a player's editor may leave: a section, CR LF, spaces, a value out
  // of range, a repeat above its delay and a line past the buffer.
  const std::string edited = "[Options] gimm = 3\r\n\r\nSkin = my skins/blue.skin \r\npfw=99\ndass=9\ndasd=5\n" +
                             std::string(QV_INI_LINE_BUFFER, 'x') + "pfw=8\npfh=12";
  return writeFile(folder / "edited", edited);
}

// An older release's settings saved by its writer: the defaults, the
// lowest and the highest options, and the defaults with the longest skin.
template <typename Options>
bool saveSettingsSeeds(const fs::path& folder, int (*save)(const Options*, const char*), const Options& defaults,
                       const Options& lowest, const Options& highest) {
  QVPath_setSkinPath("default.skin");
  if (!save(&defaults, (folder / "defaults").c_str()) || !save(&lowest, (folder / "lowest").c_str()) ||
      !save(&highest, (folder / "highest").c_str())) {
    return false;
  }
  QVPath_setSkinPath(longestSkinPath().c_str());
  return save(&defaults, (folder / "longest-skin").c_str()) == 1;
}

// Release 0.36's settings: the defaults, every row at its first and at its
// last choice, the longest skin path, and one as an editor may leave it.
bool makeSettings036Seeds(const fs::path& root) {
  const fs::path folder = targetFolder(root, "fuzz_r036options_settings036");
  QVOptions036 lowest{}, highest{};
  for (uint32_t option = 0; option < QV_OPTION_COUNT_036; ++option) {
    highest[option] = QVOptions036_def(option)->count - 1;
  }
  highest[QV_OPT036_DAS_DELAY] =
      QVOptions_repeatDelay(highest[QV_OPT036_DAS_DELAY], highest[QV_OPT036_SIDEWAYS_SPEED]);
  if (!saveSettingsSeeds(folder, QVIni036_save, QV_DEFAULT_OPTIONS_036, lowest, highest)) return false;
  // A section, CR LF, spaces around a value text, a text in other case, an
  // index past its row, a sideways delay below its speed, a negative switch,
  // a line past the buffer and a last line without its newline.
  const std::string rotation = QVOptionDef036_text(*QVOptions036_def(QV_OPT036_ROTATION), 2);
  std::string randomizer = QVOptionDef036_text(*QVOptions036_def(QV_OPT036_RANDOMIZER), 1);
  std::transform(randomizer.begin(), randomizer.end(), randomizer.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  const std::string edited = "[qv]\r\n Rotation = " + rotation + " \r\n\r\nRandomizer=" + randomizer +
                             "\nNextPieces=99\nDAS=9\nDASDelay=1\nWindowed=-1\nSkin = my skins/blue.skin \r\n" +
                             std::string(QV_INI_LINE_BUFFER, 'x') + "Square=1\nTrails=7";
  return writeFile(folder / "edited", edited);
}

// Release 0.41's settings, as for release 0.36: numbers, names and
// switches each at the ends of their ranges.
bool makeSettings041Seeds(const fs::path& root) {
  const fs::path folder = targetFolder(root, "fuzz_r041options_settings041");
  QVOptions041 lowest{}, highest{};
  for (uint32_t option = 0; option < QV_OPTION_COUNT_041; ++option) {
    const QVOptionDef041& def = *QVOptions041_def(option);
    lowest[option] = def.min;
    highest[option] = def.min + def.count - 1;
  }
  highest[QV_OPT041_DAS_DELAY] =
      QVOptions_repeatDelay(highest[QV_OPT041_DAS_DELAY], highest[QV_OPT041_SIDEWAYS_SPEED]);
  if (!saveSettingsSeeds(folder, QVIni041_save, QV_DEFAULT_OPTIONS_041, lowest, highest)) return false;
  // As for release 0.36, and a number followed by text and one without a
  // leading digit.
  const QVOptionDef041& rotation = *QVOptions041_def(QV_OPT041_ROTATION);
  const std::string edited = "[qv]\r\n Rotation = " + std::string(QVOptionDef041_valueName(rotation, rotation.min + 2)) +
                             " \r\n\r\nHold=off\nWidth=8 wide\nLockDelay=-5\nNextPieces=99\nDAS=9\nDASDelay=1\n"
                             "Windowed=-1\nSkin = my skins/blue.skin \r\n" +
                             std::string(QV_INI_LINE_BUFFER, 'x') + "Gluing=Square\nTrails=7";
  return writeFile(folder / "edited", edited);
}

// ---- Skins and music ---------------------------------------------------------

// Every key of a skin with a value of each number form and colour syntax,
// and the shapes of lines the splitter takes apart.
bool makeSkinSeeds(const fs::path& root) {
  const fs::path folder = targetFolder(root, "fuzz_frontend_skin");
  const char* values[QV_SKIN_KEY_COUNT] = {"qvblocks.bmp", "qvblocks-sega.bmp", "qvconn.bmp", "qvconn-sega.bmp",
                                           "bgm.s3m",      "bgm-rhythm.ogg",    "qvbg.jpg",   "0x100",
                                           "-12",          "1",                 "#000",       "#ffffff",
                                           "#FfF",         "#102030",           "#ffffcc",    "24",
                                           "030",          "1",                 "1",          "0x20",
                                           "2",            "800",               "600"};
  std::string every;
  for (int i = 0; i < QV_SKIN_KEY_COUNT; ++i) every += std::string(QV_SKIN_KEYS[i]) + "=" + values[i] + "\n";
  return writeFile(folder / "every-key.skin", every) &&
         writeFile(folder / "sections-crlf.skin", "[skin]\r\nb l k W = 0x18 \r\nqvbg\r\n=\r\nblkH=-8\r\n");
}

// Streams of the forms the music object takes, one chained, one empty.
bool makeOggSeeds(const fs::path& root) {
  const fs::path folder = targetFolder(root, "fuzz_frontend_ogg");
  return writeFile(folder / "stereo.ogg", QVTest_encodeOgg(3000, 2)) &&
         writeFile(folder / "mono.ogg", QVTest_encodeOgg(1500, 1, 22050)) &&
         writeFile(folder / "chained.ogg", QVTest_encodeOgg(800, 2, 44100, 1) + QVTest_encodeOgg(800, 2, 44100, 2)) &&
         writeFile(folder / "empty.ogg", QVTest_encodeOgg(0, 2));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path root = argv[1];
  const bool made = makeGameSeeds(root) && makeGame041Seeds(root) && makeGame036Seeds(root) && makeReplaySeeds(root) &&
                    makeKeyFileSeeds(root) && makeKeyFile036Seeds(root) && makeKeyFile041Seeds(root) &&
                    makeSettingsSeeds(root) && makeSettings036Seeds(root) && makeSettings041Seeds(root) &&
                    makeSkinSeeds(root) && makeOggSeeds(root) && QVSeeds_makeDatafiles(root) &&
                    QVModuleSeeds_make(root) && makeImageSeeds(root);
  return made ? 0 : 1;
}

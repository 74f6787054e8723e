// Recorded games as regression files. A game is recorded once, by a key bot
// through the controls and a release's step of the play loop, into a replay
// file of that release's layout; a manifest beside the files keeps each
// game's step count and digests of its record along the way. Playing the
// file back through the replay reader, the controls and the rules must give
// the same digests, so a change that moves a recorded game fails until the
// files are recorded again. Generic over the release: each one brings its
// layout and its step.
#pragma once

#include <array>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/test_ruleset_sim.h"
#include "runner/control.h"
#include "runner/play_step.h"
#include "runner/replay.h"
#include "runner/test_key_bot.h"

// How a release plays its recorded games.
struct QVRecordedRelease {
  const char* name;
  const QVReplayLayout* layout;  // the files' form
  QVRedraw (*step)(QVGame* game, QVControlState* control, int32_t keyWord);
};

// One recorded game: how it starts and who plays it. The same settings are
// in force when it is played back, as the options are for a replay.
struct QVRecordedGame {
  std::string name;        // the file is name + ".qvm"
  QVGame start;            // the record as the play loop starts the game
  QVControlState control;  // the control settings
  QVKeyBotHabits habits;
  int maxSteps;
};

// The control settings a recorded game is played with: auto-repeat delay
// and speed, soft-drop speed, soft- and hard-drop locks, initial shift,
// initial rotation, diagonals.
inline QVControlState QVRecordedGame_controlSettings(uint8_t dasDelay, uint8_t dasSpeed, uint8_t softSpeed,
                                                     uint8_t softLock, uint8_t hardLock, uint8_t initialShift,
                                                     uint8_t initialRotation, uint8_t allowDiagonal) {
  QVControlState control{};
  control.dasDelay = dasDelay;
  control.dasSpeed = dasSpeed;
  control.softDropSpeed = softSpeed;
  control.softDropLock = softLock;
  control.hardDropLock = hardLock;
  control.initialShift = initialShift;
  control.initialRotation = initialRotation;
  control.allowDiagonal = allowDiagonal;
  return control;
}

// A recorded game and what it is there to cover: events it must raise, and
// whether it ends at its gimmick's goal.
struct QVGameCase {
  QVRecordedGame game;
  uint32_t mustRaise;
  bool endsAtGoal;
};

// What a game that clears lines raises.
inline constexpr uint32_t QV_RECORDED_CLEARS = QV_EVENT_LOCK | QV_EVENT_LINES;

// A recorded game as a release's tests write it down: the rule set it is
// played under (named as its file), the game's seed, the control settings,
// the bot's habits and what the game covers.
struct QVGameRecipe {
  QVRuleSet rules;
  uint32_t seed;
  QVControlState control;
  QVKeyBotHabits habits;
  uint32_t mustRaise;
  bool endsAtGoal = false;
};

// A recipe's case: its game started as the release's play loop starts one,
// and played for maxSteps steps at most.
inline QVGameCase QVGameCase_make(const QVSimRelease& release, int maxSteps, const QVGameRecipe& recipe) {
  return {{recipe.rules.name, QVRuleSet_startFor(release, recipe.rules, recipe.seed), recipe.control, recipe.habits,
           maxSteps},
          recipe.mustRaise,
          recipe.endsAtGoal};
}

inline std::vector<QVGameCase> QVGameCase_makeAll(const QVSimRelease& release, int maxSteps,
                                                  const std::vector<QVGameRecipe>& recipes) {
  std::vector<QVGameCase> cases;
  for (const QVGameRecipe& recipe : recipes) cases.push_back(QVGameCase_make(release, maxSteps, recipe));
  return cases;
}

// The course of a recording or a playback.
struct QVGameTrace {
  int steps = 0;
  uint64_t digest = 0;
  std::vector<std::pair<int, uint64_t>> checkpoints;
  uint32_t events = 0;  // every event the game raised
  QVGame end{};         // the record after the last step
  int countdown = 0;    // the gimmick's countdown then
  std::string fault;    // why it stopped before its end; empty when it did not
};

struct QVManifestEntry {
  std::string name;
  QVGameTrace trace;
};

inline constexpr int QV_CHECKPOINT_STEPS = 500;
inline constexpr const char* QV_MANIFEST_NAME = "manifest.txt";

// ---- Digest of a record ----------------------------------------------------

namespace QVRecordedGames {

using G = QVGame;
// The fields of the shared record that no replay snapshot stores.
constexpr std::array QV_ENGINE_FIELDS = std::to_array<QVReplayField>({
    QVReplayField_value<&G::dropScoring>(4, 1),
    QVReplayField_value<&G::dropRows>(5, 1),
    QVReplayField_value<&G::fromSavedState>(6, 1),
    QVReplayField_value<&G::collapseKind>(7, 1),
});
static_assert(QVReplayLayout_isContiguous(QV_ENGINE_FIELDS, 8));
inline constexpr QVReplayLayout QV_ENGINE_LAYOUT = {
    .version = 0,
    .headerSize = 8,
    .fields = QV_ENGINE_FIELDS,
    .findInvalidField = nullptr,
};

inline uint64_t fnv1a(uint64_t hash, const uint8_t* bytes, size_t size) {
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001B3u;
  }
  return hash;
}

}  // namespace QVRecordedGames

// FNV-1a 64 over the record serialized field by field: the release-0.45
// snapshot (it stores every field the releases share) and the engine fields.
// Never over the struct's bytes, whose padding means nothing.
inline uint64_t QVGame_digest(const QVGame& game) {
  using namespace QVRecordedGames;
  std::array<uint8_t, QV_REPLAY_HEADER_MAX> bytes{};
  uint64_t hash = 0xCBF29CE484222325u;
  for (const QVReplayLayout* layout : {&QV_REPLAY_LAYOUT, &QV_ENGINE_LAYOUT}) {
    QVReplay_encodeHeader(layout, &game, bytes.data());
    hash = fnv1a(hash, bytes.data(), layout->headerSize);
  }
  return hash;
}

// ---- Recording and playback --------------------------------------------------

// The control state as the play loop sets it up for a game.
inline QVControlState QVRecordedGame_controls(const QVRecordedGame& recorded) {
  QVControlState control = recorded.control;
  control.keys = 0;
  control.lockedKeys = 0;
  control.keyPresses = 0;
  control.countdown = QV_COUNTDOWN_START;
  control.playback = nullptr;
  control.recording = nullptr;
  return control;
}

inline void QVGameTrace_afterStep(QVGameTrace* trace, const QVGame& game) {
  trace->steps += 1;
  trace->events |= game.events;
  if (trace->steps % QV_CHECKPOINT_STEPS == 0) trace->checkpoints.emplace_back(trace->steps, QVGame_digest(game));
}

// Plays the game with the bot until it ends or reaches its step limit,
// recording it to path.
inline QVGameTrace QVRecordedGame_record(const QVRecordedRelease& release, const QVRecordedGame& recorded,
                                         const std::string& path) {
  QVGameTrace trace;
  QVGame game = recorded.start;
  QVControlState control = QVRecordedGame_controls(recorded);
  control.recording = QVReplay_createFile(release.layout, std::fopen(path.c_str(), "wb"), &game);
  if (!control.recording) {
    trace.fault = "cannot create " + path;
    return trace;
  }
  QVKeyBot bot = QVKeyBot_make(recorded.habits);
  while (game.state != QV_STATE_OVER && trace.steps < recorded.maxSteps) {
    release.step(&game, &control, QVKeyBot_keys(&bot, game, control));
    QVGameTrace_afterStep(&trace, game);
  }
  QVReplay_close(control.recording);
  trace.end = game;
  trace.countdown = control.countdown;
  trace.digest = QVGame_digest(game);
  return trace;
}

// Frames in a replay file of the layout; -1 when it is not a header and
// whole frames.
inline int QVRecordedGame_frameCount(const QVReplayLayout& layout, const std::string& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size < layout.headerSize || (size - layout.headerSize) % QV_REPLAY_FRAME_SIZE != 0) return -1;
  return static_cast<int>((size - layout.headerSize) / QV_REPLAY_FRAME_SIZE);
}

// Plays the file back as the play loop does, with no key held, for as many
// steps as it holds frames, and stops at the first step that goes wrong.
inline QVGameTrace QVRecordedGame_play(const QVRecordedRelease& release, const QVRecordedGame& recorded,
                                       const std::string& path) {
  QVGameTrace trace;
  const int frames = QVRecordedGame_frameCount(*release.layout, path);
  QVGame game = recorded.start;
  QVControlState control = QVRecordedGame_controls(recorded);
  QVReplay* replay = frames < 0 ? nullptr : QVReplay_openFile(release.layout, std::fopen(path.c_str(), "rb"), &game);
  if (!replay) {
    trace.fault = "the replay file is missing or refused";
    return trace;
  }
  QVControlState_startPlayback(&control, replay);
  while (trace.steps < frames && trace.fault.empty()) {
    if (game.state == QV_STATE_OVER) {
      trace.fault = "the game ended after step " + std::to_string(trace.steps) + " of " + std::to_string(frames);
      break;
    }
    release.step(&game, &control, 0);
    QVGameTrace_afterStep(&trace, game);
    if (!control.playback) {
      trace.fault = "the reader refused the frame of step " + std::to_string(trace.steps);
    } else if (const char* field = release.layout->findInvalidField(&game)) {
      trace.fault = "step " + std::to_string(trace.steps) + " left a record a replay may not hold (" + field + ")";
    }
  }
  QVReplay_close(control.playback);
  trace.end = game;
  trace.countdown = control.countdown;
  trace.digest = QVGame_digest(game);
  return trace;
}

// Empty when the playback went as recorded; else the first place where it
// did not.
inline std::string QVGameTrace_compare(const QVGameTrace& recorded, const QVGameTrace& played) {
  int from = 0;
  for (size_t i = 0; i < recorded.checkpoints.size(); ++i) {
    if (i >= played.checkpoints.size() || played.checkpoints[i] != recorded.checkpoints[i]) {
      const int at = recorded.checkpoints[i].first;
      std::string where = "moved between steps " + std::to_string(from) + " and " + std::to_string(at);
      return played.fault.empty() ? where : played.fault + "; " + where;
    }
    from = recorded.checkpoints[i].first;
  }
  if (!played.fault.empty()) return played.fault;
  if (played.steps != recorded.steps) {
    return "played " + std::to_string(played.steps) + " steps, recorded " + std::to_string(recorded.steps);
  }
  if (played.digest != recorded.digest) {
    return "the final record differs: moved after step " + std::to_string(from);
  }
  return {};
}

// ---- Manifest ----------------------------------------------------------------

inline std::string QVDigest_text(uint64_t digest) {
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, digest);
  return text;
}

// One line per game: name, steps, final digest, then step:digest pairs.
inline std::string QVManifest_line(const QVManifestEntry& entry) {
  std::string line = entry.name + " " + std::to_string(entry.trace.steps) + " " + QVDigest_text(entry.trace.digest);
  for (const auto& [step, digest] : entry.trace.checkpoints) {
    line.append(" ").append(std::to_string(step)).append(":").append(QVDigest_text(digest));
  }
  return line;
}

inline bool QVDigest_parse(const std::string& text, uint64_t* digest) {
  char* end = nullptr;
  *digest = std::strtoull(text.c_str(), &end, 16);
  return text.size() == 16 && end == text.c_str() + text.size();
}

inline bool QVManifest_parseLine(const std::string& line, QVManifestEntry* entry) {
  std::istringstream in(line);
  std::string digest;
  if (!(in >> entry->name >> entry->trace.steps >> digest) || !QVDigest_parse(digest, &entry->trace.digest)) {
    return false;
  }
  std::string pair;
  while (in >> pair) {
    const size_t colon = pair.find(':');
    uint64_t value = 0;
    if (colon == std::string::npos || !QVDigest_parse(pair.substr(colon + 1), &value)) return false;
    entry->trace.checkpoints.emplace_back(std::atoi(pair.substr(0, colon).c_str()), value);
  }
  return true;
}

// The games of a manifest; a line it cannot read is a game named "?".
inline std::vector<QVManifestEntry> QVManifest_read(const std::string& path) {
  std::vector<QVManifestEntry> entries;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    QVManifestEntry entry;
    if (!QVManifest_parseLine(line, &entry)) entry = {"?", {}};
    entries.push_back(entry);
  }
  return entries;
}

inline bool QVManifest_write(const std::string& path, const std::string& heading,
                             const std::vector<QVManifestEntry>& entries) {
  std::ofstream out(path, std::ios::trunc);
  out << heading;
  for (const QVManifestEntry& entry : entries) out << QVManifest_line(entry) << "\n";
  return static_cast<bool>(out);
}

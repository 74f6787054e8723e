/*
 * Reads a tune's text line by line, choosing the action by the first word and filling the tune in
 * place. Lines build on earlier ones: patterns are spread over the row count set so far, and an
 * order can name only patterns already defined. The first bad line stops parsing, with the tune
 * left partly filled.
 */
#include "tools/tune.h"

#include <sstream>

namespace {

struct QVSoundName {
  const char* name;
  QVSound sound;
};

constexpr QVSoundName QV_SOUND_NAMES[] = {
    {"square", QV_SOUND_SQUARE}, {"pulse", QV_SOUND_PULSE}, {"triangle", QV_SOUND_TRIANGLE}, {"saw", QV_SOUND_SAW},
    {"kick", QV_SOUND_KICK},     {"snare", QV_SOUND_SNARE}, {"hat", QV_SOUND_HAT},
};

// Semitone of a note letter within its octave, -1 for none.
int QVNote_semitone(char letter) {
  // The index is the semitone, with dots where the sharps fall: F is at 5, A at 9.
  static constexpr char QV_LETTERS[] = "C.D.EF.G.A.B";
  for (int i = 0; i < 12; ++i) {
    if (QV_LETTERS[i] == letter) return i;
  }
  return -1;
}

// Reads one token "NOTE[:rows]" into its S3M note and length.
bool QVToken_parse(const std::string& token, uint8_t* note, int* length) {
  const size_t colon = token.find(':');
  const std::string body = token.substr(0, colon);
  *length = 1;
  if (colon != std::string::npos) {
    try {
      *length = std::stoi(token.substr(colon + 1));
    } catch (...) {
      return false;
    }
    if (*length < 1 || *length > QV_TUNE_MAX_ROWS) return false;
  }
  if (body == "-") *note = QV_NOTE_NONE;
  else if (body == ".") *note = QV_NOTE_CUT;
  else {
    const bool sharp = body.size() == 3 && body[1] == '#';
    if (body.size() != (sharp ? 3u : 2u)) return false;
    // D#5 gives 2 + 1 = 3 and octave 5, stored as 0x53. B# gives 12 and is refused, not carried
    // into the next octave.
    const int semitone = QVNote_semitone(body[0]) + (sharp ? 1 : 0);
    const int octave = body.back() - '0';
    if (semitone < 0 || semitone > 11 || octave < 0 || octave > 7) return false;
    *note = static_cast<uint8_t>(octave << 4 | semitone);
  }
  return true;
}

// Finds the pattern or adds it. The pointer holds only until the next pattern is added, and the
// cap keeps indexes within the uint8_t of the order list.
QVPattern* QVTune_pattern(QVTune* tune, const std::string& name) {
  for (QVPattern& pattern : tune->patterns) {
    if (pattern.name == name) return &pattern;
  }
  if (tune->patterns.size() >= 255) return nullptr;
  tune->patterns.push_back({});
  tune->patterns.back().name = name;
  return &tune->patterns.back();
}

// Several lines may share a name, each filling its channel of one pattern. Only rows where a token
// starts are written; the rest of its length stays as it was.
bool QVTune_parsePattern(std::istringstream& words, QVTune* tune) {
  std::string name;
  int channel = 0, instrument = 0;
  if (!(words >> name >> channel >> instrument)) return false;
  if (channel < 1 || channel > QV_TUNE_CHANNELS || instrument < 1 || instrument > QV_TUNE_INSTRUMENTS) return false;
  std::vector<std::pair<uint8_t, int>> notes;
  int span = 0;
  for (std::string token; words >> token;) {
    uint8_t note = 0;
    int length = 0;
    if (!QVToken_parse(token, &note, &length)) return false;
    notes.emplace_back(note, length);
    span += length;
  }
  QVPattern* pattern = QVTune_pattern(tune, name);
  // An empty list must stop here: the loop below advances only by token lengths, which are at
  // least 1.
  if (!pattern || notes.empty() || span > tune->rows) return false;
  for (int row = 0; row < tune->rows;) {
    for (const auto& [note, length] : notes) {
      // The last repeat may be cut short: a span of 5 in 16 rows starts at 0, 5, 10 and 15.
      if (row >= tune->rows) break;
      QVCell& cell = pattern->rows[static_cast<size_t>(row)][static_cast<size_t>(channel - 1)];
      cell.note = note;
      cell.instrument = note < QV_NOTE_CUT ? static_cast<uint8_t>(instrument) : 0;
      row += length;
    }
  }
  return true;
}

bool QVTune_parseLine(const std::string& line, QVTune* tune) {
  std::istringstream words(line);
  std::string key;
  if (!(words >> key) || key[0] == ';') return true;
  if (key == "title") {
    std::getline(words >> std::ws, tune->title);
    // Leaves room for a closing zero in the module's 28-byte title field.
    return tune->title.size() < 28;
  }
  if (key == "tempo") return static_cast<bool>(words >> tune->tempo) && tune->tempo >= 33 && tune->tempo <= 255;
  if (key == "speed") return static_cast<bool>(words >> tune->speed) && tune->speed >= 1 && tune->speed <= 31;
  // Refused after the first pattern, whose cells were already laid out for the earlier row count.
  if (key == "rows") return tune->patterns.empty() && static_cast<bool>(words >> tune->rows) && tune->rows >= 1 && tune->rows <= QV_TUNE_MAX_ROWS;
  if (key == "instrument") {
    int number = 0, volume = 0;
    std::string sound;
    if (!(words >> number >> sound >> volume) || number < 1 || number > QV_TUNE_INSTRUMENTS || volume < 0 || volume > 64) return false;
    for (const QVSoundName& entry : QV_SOUND_NAMES) {
      if (sound == entry.name) tune->instruments[static_cast<size_t>(number - 1)] = {entry.sound, static_cast<uint8_t>(volume)};
    }
    return tune->instruments[static_cast<size_t>(number - 1)].sound != QV_SOUND_NONE;
  }
  if (key == "pattern") return QVTune_parsePattern(words, tune);
  if (key == "order") {
    // Further order lines append. With A defined first and B second, "A A B" adds 0, 0, 1.
    for (std::string name; words >> name;) {
      bool found = false;
      for (size_t i = 0; i < tune->patterns.size(); ++i) {
        if (tune->patterns[i].name == name) {
          tune->order.push_back(static_cast<uint8_t>(i));
          found = true;
        }
      }
      if (!found) return false;
    }
    return true;
  }
  return false;
}

}  // namespace

bool QVTune_parse(const std::string& text, QVTune* tune, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (!QVTune_parseLine(line, tune)) {
      *error = "line " + std::to_string(number) + ": " + line;
      return false;
    }
  }
  if (tune->order.empty() || tune->order.size() > 254) {
    *error = "no order, or more than 254 entries";
    return false;
  }
  return true;
}

// A cut counts as use, a hold does not; a tune with no notes still gives 1.
int QVTune_channelCount(const QVTune& tune) {
  int count = 1;
  for (const QVPattern& pattern : tune.patterns) {
    for (const auto& row : pattern.rows) {
      for (int c = 0; c < QV_TUNE_CHANNELS; ++c) {
        if (row[static_cast<size_t>(c)].note != QV_NOTE_NONE && c + 1 > count) count = c + 1;
      }
    }
  }
  return count;
}

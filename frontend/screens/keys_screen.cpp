/*
 * Runs a modal table of key bindings on Allegro's screen bitmap: each 30 ms pass reads a typed
 * key, which moves the cursor, starts a capture sequence or leaves. Captured inputs are written
 * straight into gameInput, and rows are drawn from it, so redrawing a row after a store is enough
 * to show the new binding. The functions that take a form hold the logic; the two without one pass
 * QV_KEYS_SCREEN_FORM. The whole screen is painted once at opening, and after that each change
 * redraws just the rows it touches.
 */
#include "frontend/screens/keys_screen.h"

#include <allegro.h>

#include <algorithm>
#include <array>
#include <string>

#include "frontend/globals.h"
#include "frontend/media/skin.h"
#include "frontend/media/sound.h"
#include "frontend/screens/screen_lock.h"
#include "runner/input.h"

namespace {

constexpr int ROWS_TOP = 120;
constexpr int ROW_HEIGHT = 24;
constexpr int ROW_LEFT = 16;
constexpr int ROW_RIGHT = 719;
constexpr int NAME_X = 24;
constexpr int CELL_X = 240;
// Two cells from x 240 cover 240..479 and 480..719, so the second ends exactly at ROW_RIGHT. A
// wider cell would put its outline outside the strip that a row redraw clears.
constexpr int CELL_WIDTH = 240;
constexpr int TEXT_DROP = 4;
constexpr int LAST_ROW = QV_KEY_COUNT - 1;

constexpr int PASS_MS = 30;
constexpr int NEXT_ROW_MS = 150;
// A capturing cell shows highlighted for 10 passes, then plain for 5.
constexpr int BLINK_PERIOD = 15;
// Compared with the passes left in the period, not those elapsed: the countdown draws highlighted
// at 15 and plain on reaching 5.
constexpr int BLINK_OFF = 5;

constexpr int VOLUME = 128;
constexpr int VOLUME_CAPTURE = 96;

enum QVCaptureResult : int {
  QV_CAPTURE_WAITING = 0,
  QV_CAPTURE_STORED = 1,
  QV_CAPTURE_CANCELLED = -1,
};

struct QVKeysCursor {
  int row;
  int column;  // the player
};

// Columns count from 0 but highlights from 1, because 0 means no highlight.
void drawCursorRow(const QVKeysScreenForm& form, const QVKeysCursor& cursor) {
  QVInput_drawGameKeysRowWith(form, cursor.row, cursor.column + 1);
}

void drawScreen(const QVKeysScreenForm& form, const QVKeysCursor& cursor) {
  {
    // The block ends this lock before the rows are drawn, since each row call takes its own.
    QVScreenLock lock;
    clear_to_color(screen, bgColor);
    textout_ex(screen, bigFont, "QUARVEN > Game Keys", 16, 32, textColor, -1);
    textout_ex(screen, smallFont, "Use arrow keys to select a key. To reassign the selected key, press Enter", 40, 80,
               textColor, -1);
    textout_ex(screen, smallFont, "and then the key you want to use. When done, press Esc.", 40, 96, textColor, -1);
  }
  for (int row = 0; row <= LAST_ROW; ++row) QVInput_drawGameKeysRowWith(form, row, QV_KEYS_HIGHLIGHT_NONE);
  if (form.cursorAtOpen) drawCursorRow(form, cursor);
}

// The arrow keys move the cursor one cell, never past an edge.
void moveCursor(const QVKeysScreenForm& form, QVKeysCursor* cursor, int scancode) {
  struct QVCursorMove {
    int scancode;
    int rows;
    int columns;
  };
  static constexpr std::array<QVCursorMove, 4> moves = {{
      {QV_SCANCODE_UP, -1, 0},
      {QV_SCANCODE_DOWN, 1, 0},
      {QV_SCANCODE_LEFT, 0, -1},
      {QV_SCANCODE_RIGHT, 0, 1},
  }};
  for (const QVCursorMove& move : moves) {
    if (move.scancode != scancode) continue;
    const QVKeysCursor next = {cursor->row + move.rows, cursor->column + move.columns};
    // A refused move changes nothing: no sound, no redraw. With one player, Right is refused in
    // every row.
    if (next.row < 0 || next.row > LAST_ROW || next.column < 0 || next.column >= form.players) return;
    QVSound_play("shift_wav", VOLUME);
    // The outline is part of the row's picture, so the old row is repainted plain first, even when
    // Left or Right stays in that row.
    QVInput_drawGameKeysRowWith(form, cursor->row, QV_KEYS_HIGHLIGHT_NONE);
    *cursor = next;
    drawCursorRow(form, *cursor);
    return;
  }
}

// Waits, blinking the cell, for a fresh input to bind to it. A typed Esc
// cancels, and as the form says a captured Esc and its end; a store
// in the same pass as an Esc typed earlier still counts.
QVCaptureResult captureCell(const QVKeysScreenForm& form, QVInput* input, const QVKeysCursor& cell) {
  // Drops what was captured before this cell's turn, such as the Enter that began the sequence, so
  // that it is not bound here.
  QVInput_flushCaptures(input);
  int blink = 0;
  QVCaptureResult result = QV_CAPTURE_WAITING;
  while (result == QV_CAPTURE_WAITING) {
    if (blink == 0) {
      drawCursorRow(form, cell);
      blink = BLINK_PERIOD;
    } else if (blink == BLINK_OFF) {
      QVInput_drawGameKeysRowWith(form, cell.row, QV_KEYS_HIGHLIGHT_NONE);
    }
    --blink;
    // Typed keys other than Esc are ignored here, because bindings come from the capture below.
    if (QVInput_readKey(input) == QV_SCANCODE_ESC) result = QV_CAPTURE_CANCELLED;
    QVKeyBinding found{};
    if (QVInput_captureBinding(input, &found)) {
      // A negative device marks a keyboard key; without that test, a joystick input whose code
      // equals Esc's would be refused too.
      if (found.device < 0 && found.code == QV_SCANCODE_ESC) {
        if (form.capturedEscCancels) result = QV_CAPTURE_CANCELLED;
      } else {
        input->bindings[static_cast<size_t>(cell.column)][static_cast<size_t>(cell.row)] = found;
        QVSound_play("nextS_wav", VOLUME);
        result = QV_CAPTURE_STORED;
      }
    }
    // Checked last, so it overrides a store made in the same pass: the binding stays written, but
    // the sequence stops on this row.
    if (form.ends(input)) result = QV_CAPTURE_CANCELLED;
    rest(PASS_MS);
  }
  QVInput_drawGameKeysRowWith(form, cell.row, QV_KEYS_HIGHLIGHT_NONE);
  return result;
}

// Captures the cursor's cell and every cell below it in turn, until the last
// row or a cancel. Keys typed during the sequence are dropped at its end,
// so that none of them acts on the screen afterwards.
void captureSequence(const QVKeysScreenForm& form, QVInput* input, QVKeysCursor* cursor) {
  QVSound_play("rotate_wav", VOLUME_CAPTURE);
  const char* endSound = "land_wav";
  // Works on a copy; the caller's cursor moves only once the sequence is over.
  QVKeysCursor cell = *cursor;
  for (; cell.row <= LAST_ROW; ++cell.row) {
    if (captureCell(form, input, cell) == QV_CAPTURE_CANCELLED) {
      endSound = "nextO_wav";
      break;
    }
    rest(NEXT_ROW_MS);
  }
  QVInput_clearKeys(input);
  QVSound_play(endSound, VOLUME);
  // A full run leaves cell.row one past the end, so it is pulled back to the last row. Starting on
  // row 10, an Esc on row 12 leaves the cursor on 12, with 10 and 11 rebound.
  cursor->row = cell.row > LAST_ROW ? LAST_ROW : cell.row;
  drawCursorRow(form, *cursor);
}

void QVKeysScreen_saveBindings(const QVInput* input) { QVInput_saveBindings(input, QV_KEY_FILE); }

}  // namespace

// Only reads the flag. It stays set after cancelling a capture, so the screen's main loop sees it
// as well and ends.
bool QVKeysScreen_closeRequested(const QVInput* input) { return input->quitRequest.load() != 0; }

const QVKeysScreenForm QV_KEYS_SCREEN_FORM = {
    .keyNames = &QV_KEY_NAMES,
    .saveBindings = QVKeysScreen_saveBindings,
};

void QVInput_drawGameKeysRow(int row, int highlight) { QVInput_drawGameKeysRowWith(QV_KEYS_SCREEN_FORM, row, highlight); }

void QVInput_runGameKeysScreen() { QVInput_runGameKeysScreenWith(QV_KEYS_SCREEN_FORM); }

void QVInput_drawGameKeysRowWith(const QVKeysScreenForm& form, int row, int highlight) {
  if (row < 0 || row > LAST_ROW) return;
  const int y = ROWS_TOP + ROW_HEIGHT * row;
  // Keeps the loops below within texts and the bindings, whatever count the form gives.
  const int players = std::clamp(form.players, 0, QV_PLAYERS);
  std::array<std::string, QV_PLAYERS> texts;
  for (int player = 0; player < players; ++player) {
    texts[static_cast<size_t>(player)] =
        QVInput_formatBinding(&gameInput, gameInput.bindings[static_cast<size_t>(player)][static_cast<size_t>(row)]);
  }
  QVScreenLock lock;
  const bool highlighted = highlight == QV_KEYS_HIGHLIGHT_PLAYER1 || highlight == QV_KEYS_HIGHLIGHT_PLAYER2;
  // Filling the strip erases the old text, which the transparent text drawing (background -1)
  // would otherwise leave showing. Row 2 fills y 168..191.
  rectfill(screen, ROW_LEFT, y, ROW_RIGHT, y + ROW_HEIGHT - 1, highlighted ? hiliteColor : bgColor);
  textout_ex(screen, smallFont, (*form.keyNames)[static_cast<size_t>(row)], NAME_X, y + TEXT_DROP, textColor, -1);
  for (int player = 0; player < players; ++player) {
    const int x = CELL_X + CELL_WIDTH * player;
    if (highlight == player + 1) rect(screen, x, y, x + CELL_WIDTH - 1, y + ROW_HEIGHT - 1, textColor);
    textout_ex(screen, smallFont, texts[static_cast<size_t>(player)].c_str(), x, y + TEXT_DROP, textColor, -1);
  }
}

void QVInput_runGameKeysScreenWith(const QVKeysScreenForm& form) {
  QVInput* input = &gameInput;
  QVKeysCursor cursor = {0, 0};
  drawScreen(form, cursor);
  // Keys typed before the screen opened, such as the Enter that chose it,
  // are not meant for it.
  QVInput_clearKeys(input);
  QVInput_flushCaptures(input);
  while (!form.ends(input)) {
    rest(PASS_MS);
    const int scancode = QVInput_readKey(input);
    if (scancode == QV_SCANCODE_ESC) break;
    if (scancode == QV_SCANCODE_ENTER) {
      captureSequence(form, input, &cursor);
    } else {
      moveCursor(form, &cursor, scancode);
    }
  }
  // Reached on every way out of the loop. Captures have already changed the bindings in place, so
  // leaving with Esc keeps them too.
  form.saveBindings(input);
  QVSound_play("line_wav", VOLUME);
}

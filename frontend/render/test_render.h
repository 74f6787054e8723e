// A stand-in renderer for the tests of the screens and the play loop: each
// call is logged with the state of the game it draws, so a test can check
// which drawing happens when without the real drawing. The functions are
// weak, so a test program that links the real renderer gets the real one.
// Include it in one test file only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "frontend/globals.h"
#include "frontend/render/render.h"
#include "runner/view.h"

struct QVTestRenderCall {
  std::string name;
  uint32_t tick;
  uint32_t frames;  // the view's game, 0 without a view
  uint32_t state;
  uint32_t events;
  uint32_t rows;  // drawWellRows: its rows; otherwise the view's copyRows
};

struct QVTestRenderLog {
  std::vector<QVTestRenderCall> calls;
  // Called after each call is logged; tests act on the game from here.
  std::function<void(const QVTestRenderCall&)> onCall;

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const QVTestRenderCall& call : calls) out.push_back(call.name);
    return out;
  }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const QVTestRenderCall& call : calls) n += call.name == name;
    return n;
  }
};

inline QVTestRenderLog testRenderLog;

inline void QVTestRender_log(const char* name, const QVPlayerView* view, uint32_t rows) {
  QVTestRenderCall call{name, tickCount.load(), 0, 0, 0, rows};
  if (view && view->game) {
    call.frames = view->game->frames;
    call.state = view->game->state;
    call.events = view->game->events;
  }
  testRenderLog.calls.push_back(call);
  if (testRenderLog.onCall) testRenderLog.onCall(testRenderLog.calls.back());
}

#define QV_TEST_WEAK __attribute__((weak))

QV_TEST_WEAK void QVRender_redrawScreen(QVPlayerView* view) {
  view->copyRows = 0xFFFFFFFF;
  QVTestRender_log("redrawScreen", view, view->copyRows);
}
QV_TEST_WEAK void QVRender_beginFrame(QVPlayerView* view) { QVTestRender_log("beginFrame", view, view->copyRows); }
QV_TEST_WEAK void QVRender_endFrame(QVPlayerView* view) { QVTestRender_log("endFrame", view, view->copyRows); }
QV_TEST_WEAK void QVRender_drawWellRows(QVPlayerView* view, uint32_t rows) { QVTestRender_log("drawWellRows", view, rows); }
QV_TEST_WEAK void QVRender_drawShadow(QVPlayerView* view) { QVTestRender_log("drawShadow", view, view->copyRows); }
QV_TEST_WEAK void QVRender_drawFallingPiece(QVPlayerView* view) {
  QVTestRender_log("drawFallingPiece", view, view->copyRows);
}
QV_TEST_WEAK void QVRender_drawPanel(QVPlayerView* view) { QVTestRender_log("drawPanel", view, view->copyRows); }
QV_TEST_WEAK void QVRender_copyDirtyRows(QVPlayerView* view) {
  QVTestRender_log("copyDirtyRows", view, view->copyRows);
  view->copyRows = 0;
}
QV_TEST_WEAK void QVRender_saveScreenshot() { QVTestRender_log("saveScreenshot", nullptr, 0); }

#undef QV_TEST_WEAK

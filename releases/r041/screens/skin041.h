// Release 0.41's skin and panel: 18 skin keys (the preview layout, the
// well's place and the shift sound's scale are options, held in the
// display), files opened by their plain names in the current folder, and a
// panel that shows the level only under some speed curves and the speed
// only in the top layout.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frontend/media/skin.h"

struct QVPlayerView;

// The first keys of QV_SKIN_KEYS, "qvblocksSRS" to "transparentPF".
inline constexpr size_t QV_SKIN_KEY_COUNT_041 = 18;
// Whether each rotation system of the option "Rotation system" draws with
// the Sega-style blocks images.
inline constexpr std::array<uint8_t, 8> QV_ALT_BLOCKS_041 = {0, 1, 1, 1, 1, 1, 0, 0};
// Whether the panel shows the level under each speed curve.
inline constexpr std::array<uint8_t, 10> QV_LEVEL_CURVES_041 = {0, 1, 0, 1, 1, 1, 1, 1, 1, 1};
// The option "Playfield position" moves the well this far per step.
inline constexpr int QV_PLAYFIELD_STEP_041 = 200;

// No search: the name as it stands, relative to the current folder;
// false when it does not fit.
bool QVSkin_findPlainName041(QVPathBuffer* found, const char* name);
// The defaults (release 0.45's, whose extra skin fields release 0.41 never
// reads), then the 18 keys of the file at path; the skin folder stays.
void QVSkin_readFile041(QVPlayerView* view, const char* path);
extern const QVSkinLoader QV_SKIN_LOADER_041;
// 1 when every asset is in place; 0 after a message.
int QVSkin_load041(QVPlayerView* view, const char* path);

// Echoes cleared, the well at 200 x playfieldPosition, and at most three
// previews in the top layout of the display's nextPos.
void QVRender_prepareGame041(QVPlayerView* view, int32_t playfieldPosition);
// The score block, when copyRows asks for it: the level only where the
// curve or "Baboo!" asks, the speed only in the top layout.
void QVRender_drawScore041(QVPlayerView* view);
// The score block, gimmick name, previews and clock.
void QVRender_drawPanel041(QVPlayerView* view);

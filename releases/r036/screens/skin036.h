// Release 0.36's skin and renderer. A skin file changes only what it names
// (no defaults are restored first) through 14 keys, with the cell size in
// decimal; one music file plays under every speed curve and an Ogg stream
// repeats whole; files go by their plain names in the current folder. The
// hold box and the previews stand where they would for a 20-row well, the
// well's rows are drawn over all 12 columns, and only Hotline's rows are
// striped.
#pragma once

#include <array>
#include <cstdint>

#include "frontend/media/skin.h"
#include "frontend/render/render.h"

struct QVPlayerView;

inline constexpr QVSkinKeySet QV_SKIN_KEYS_036 = {
    QVSkinKey_bit(QV_SKIN_BLOCKS_SRS) | QVSkinKey_bit(QV_SKIN_BLOCKS_SEGA) | QVSkinKey_bit(QV_SKIN_CONN_SRS) |
        QVSkinKey_bit(QV_SKIN_CONN_SEGA) | QVSkinKey_bit(QV_SKIN_BGM) | QVSkinKey_bit(QV_SKIN_BACKGROUND) |
        QVSkinKey_bit(QV_SKIN_PF_BG_COLOR) | QVSkinKey_bit(QV_SKIN_PF_COLOR) | QVSkinKey_bit(QV_SKIN_BG_COLOR) |
        QVSkinKey_bit(QV_SKIN_TEXT_COLOR) | QVSkinKey_bit(QV_SKIN_HILITE_COLOR) | QVSkinKey_bit(QV_SKIN_BLK_W) |
        QVSkinKey_bit(QV_SKIN_BLK_H) | QVSkinKey_bit(QV_SKIN_TRANSPARENT_PF),
    QV_SKIN_DECIMAL_KEYS | QVSkinKey_bit(QV_SKIN_BLK_W) | QVSkinKey_bit(QV_SKIN_BLK_H)};
// Whether each of release 0.36's seven rotation systems draws with the
// Sega-style blocks images.
inline constexpr std::array<uint8_t, 7> QV_ALT_BLOCKS_036 = {0, 1, 1, 1, 1, 1, 0};
inline constexpr uint16_t QV_CELL_SIZE_036 = 24;
inline constexpr uint16_t QV_WELL_BOTTOM_036 = 552;
inline constexpr int QV_FULL_WELL_ROWS_036 = 20;

// What the program starts with, before any skin: the default file names,
// every colour black, 24-pixel cells, the well's bottom at 552 and an
// opaque playfield.
void QVSkin_start036(QVPlayerView* view);
// The keys of the file at path over the settings as they stand; a file
// that cannot be opened changes nothing.
void QVSkin_readFile036(QVPlayerView* view, const char* path);
extern const QVSkinLoader QV_SKIN_LOADER_036;
// 1 when every asset is in place; 0 after a message.
int QVSkin_load036(QVPlayerView* view, const char* path);
// The well shifted up so that its top edge stands where a 20-row well's
// does, whatever the game's height; before each game, followed by release
// 0.41's QVRender_prepareGame041 with the option "Playfield position".
void QVSkin_setWellShift036(QVPlayerView* view);

// The places of the hold box (16-pixel cells) and the previews against the
// top of a 20-row well on the well's bottom, whatever the game's height.
QVPreviewPlaces QVPreviewPlaces_of036(const QVPlayerView* view);
// The rows set in rows into the back buffer, over all 12 columns.
void QVRender_drawWellRows036(QVPlayerView* view, uint32_t rows);
// Hold box, next previews and in-well previews at release 0.36's places.
void QVRender_drawPreviews036(QVPlayerView* view);
// Release 0.41's score block, the gimmick's name by release 0.36's table,
// the previews and the clock.
void QVRender_drawPanel036(QVPlayerView* view);

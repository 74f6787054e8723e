// An Ogg Vorbis file streamed into one of the library's audio streams,
// decoded straight into its buffers as far as it is polled, and repeated
// from a loop start sample when it reaches its end.
#pragma once

#include <vorbis/vorbisfile.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

struct AUDIOSTREAM;

struct QVOggStream {
  FILE* file;            // taken over by the decoder, closed when it is cleared
  AUDIOSTREAM* stream;   // NULL while stopped
  OggVorbis_File vorbis;
  int32_t section;        // the logical bitstream each read reports
  int32_t bufferSamples;  // sample frames per stream buffer
  int32_t rate;
  uint32_t totalSamples;
  uint32_t loopStart;  // 0 = the beginning
  uint8_t channels;
  uint8_t paused;
};

// Reads after which a refill that gets no samples gives up and fills the
// rest of the buffer with silence (an empty stream, damaged pages).
inline constexpr int QV_OGG_FRUITLESS_READS = 8;

// The file is streamed, not held in memory, so its bound only keeps out
// what no music file is: an hour of stereo at a high quality setting is
// about 150 MB.
inline constexpr size_t QV_OGG_SIZE_MAX = 256u * 1024 * 1024;

// A stopped stream, or NULL: missing, refused by the safe reader (not a
// regular file, larger than QV_OGG_SIZE_MAX; with its message), not Ogg
// Vorbis, or not mono or stereo at one rate throughout. The decoder reads
// no further than the bound, even from a file that grows while it plays.
QVOggStream* QVOggStream_open(const char* path);
void QVOggStream_setLoopStart(QVOggStream* s, uint32_t sample);
// 0, or -1 for NULL, no sound installed or no free audio stream.
int QVOggStream_start(QVOggStream* s, int bufferSamples, int volume, int pan);
void QVOggStream_stop(QVOggStream* s);
// -1 for NULL or not started; 1 when the jump to the loop start failed.
int QVOggStream_poll(QVOggStream* s);
void QVOggStream_pause(QVOggStream* s, int pause);
void QVOggStream_close(QVOggStream* s);

// Decodes up to `bytes` of unsigned 16-bit little-endian samples into
// buffer, looping at the end; what cannot be decoded is silence. Returns 1
// when the jump to the loop start failed, else 0. The refill's core, apart
// from the library's buffers so that it can be tried on its own.
int QVOggStream_decode(QVOggStream* s, char* buffer, long bytes);

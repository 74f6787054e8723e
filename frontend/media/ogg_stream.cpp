/*
 * Streams an Ogg Vorbis file into an Allegro audio stream, decoding one buffer at a time. An
 * opened stream is silent until QVOggStream_start claims a voice and rewinds; after that
 * QVOggStream_poll has to be called often enough that a refill is ready whenever Allegro has
 * played a buffer. The decoder, the position in the file and the loop start share one QVOggStream,
 * and QVOggStream_close ends both the sound and the decoder.
 */
#include "frontend/media/ogg_stream.h"

#include <allegro.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/files.h"
#include "frontend/globals.h"

namespace {

constexpr int LITTLE_ENDIAN_SAMPLES = 0;
constexpr int TWO_BYTE_WORDS = 2;
constexpr int UNSIGNED_SAMPLES = 0;
constexpr uint16_t SILENCE = 0x8000;  // the middle of unsigned 16-bit samples

// Mono or stereo at one rate in every chained link: the refill buffer is
// sized for the first link's form.
bool formIsPlayable(OggVorbis_File* vorbis, int* channels, long* rate) {
  const vorbis_info* first = ov_info(vorbis, 0);
  if (!first || first->channels < 1 || first->channels > 2 || first->rate <= 0) return false;
  const long links = ov_streams(vorbis);
  for (long link = 1; link < links; ++link) {
    const vorbis_info* info = ov_info(vorbis, static_cast<int>(link));
    if (!info || info->channels != first->channels || info->rate != first->rate) return false;
  }
  *channels = first->channels;
  *rate = first->rate;
  return true;
}

// Writes the low byte first, so four bytes become 00 80 00 80; an odd last byte is left as it is.
void fillSilence(char* buffer, long bytes) {
  for (long i = 0; i + 1 < bytes; i += 2) {
    buffer[i] = static_cast<char>(SILENCE & 0xFF);
    buffer[i + 1] = static_cast<char>(SILENCE >> 8);
  }
}

size_t readWithinBound(void* p, size_t size, size_t count, void* datasource) {
  FILE* file = static_cast<FILE*>(datasource);
  const off_t at = ::ftello(file);
  // A zero size would divide by zero below; at the bound the reader reports 0 items, which
  // vorbisfile takes as the end of the file.
  if (size == 0 || at < 0 || static_cast<uint64_t>(at) >= QV_OGG_SIZE_MAX) return 0;
  const size_t room = (QV_OGG_SIZE_MAX - static_cast<size_t>(at)) / size;
  return std::fread(p, size, count < room ? count : room, file);
}
int seekFile(void* datasource, ogg_int64_t offset, int whence) {
  return ::fseeko(static_cast<FILE*>(datasource), static_cast<off_t>(offset), whence);
}
int closeFile(void* datasource) { return std::fclose(static_cast<FILE*>(datasource)); }
long tellFile(void* datasource) { return static_cast<long>(::ftello(static_cast<FILE*>(datasource))); }

const ov_callbacks BOUNDED_FILE = {readWithinBound, seekFile, closeFile, tellFile};

}  // namespace

QVOggStream* QVOggStream_open(const char* path) {
  auto* s = static_cast<QVOggStream*>(std::calloc(1, sizeof(QVOggStream)));
  if (!s) return nullptr;
  s->file = QVFile_openForReading(path, QV_OGG_SIZE_MAX).release();
  if (!s->file) {
    std::free(s);
    return nullptr;
  }
  // A failed open leaves the file with the caller, hence the fclose here; once it succeeds,
  // ov_clear closes it through closeFile.
  if (ov_open_callbacks(s->file, &s->vorbis, nullptr, 0, BOUNDED_FILE) < 0) {
    std::fclose(s->file);
    std::free(s);
    return nullptr;
  }
  int channels = 0;
  long rate = 0;
  if (!formIsPlayable(&s->vorbis, &channels, &rate)) {
    ov_clear(&s->vorbis);
    std::free(s);
    return nullptr;
  }
  s->channels = static_cast<uint8_t>(channels);
  s->rate = static_cast<int32_t>(rate);
  const ogg_int64_t total = ov_pcm_total(&s->vorbis, -1);
  s->totalSamples = total > 0 ? static_cast<uint32_t>(total) : 0;
  s->loopStart = 0;
  s->stream = nullptr;
  s->paused = 0;
  return s;
}

void QVOggStream_setLoopStart(QVOggStream* s, uint32_t sample) {
  if (!s) return;
  // The end itself is no place to jump to: with 1000 samples 999 stands and 1000 becomes 0.
  s->loopStart = sample < s->totalSamples ? sample : 0;
}

int QVOggStream_start(QVOggStream* s, int bufferSamples, int volume, int pan) {
  if (!s) return -1;
  if (s->stream) QVOggStream_stop(s);
  if (!soundInstalled || bufferSamples <= 0) return -1;
  s->stream = play_audio_stream(bufferSamples, 16, s->channels > 1, s->rate, volume, pan);
  s->bufferSamples = bufferSamples;
  if (!s->stream) return -1;
  ov_pcm_seek(&s->vorbis, 0);
  return 0;
}

void QVOggStream_stop(QVOggStream* s) {
  if (!s || !s->stream) return;
  stop_audio_stream(s->stream);
  s->stream = nullptr;
}

int QVOggStream_decode(QVOggStream* s, char* buffer, long bytes) {
  int fruitless = 0;
  while (bytes > 0) {
    // ov_read may return far less than asked, so the loop goes on until the buffer is full.
    const int wanted = bytes > 0x10000 ? 0x10000 : static_cast<int>(bytes);
    int section = 0;
    const long n = ov_read(&s->vorbis, buffer, wanted, LITTLE_ENDIAN_SAMPLES, TWO_BYTE_WORDS, UNSIGNED_SAMPLES,
                           &section);
    s->section = section;
    if (n > 0) {
      buffer += n;
      bytes -= n;
      fruitless = 0;
      continue;
    }
    // 0 is the end of the file and jumps back; a negative result is an error such as a hole, and
    // the next read goes on past it.
    if (n == 0 && ov_pcm_seek(&s->vorbis, s->loopStart) != 0) return 1;
    // A hole, a damaged packet, or an end met again right after the jump
    // back: a stream that keeps giving nothing is given up for this buffer.
    if (++fruitless >= QV_OGG_FRUITLESS_READS) {
      fillSilence(buffer, bytes);
      return 0;
    }
  }
  return 0;
}

int QVOggStream_poll(QVOggStream* s) {
  if (!s || !s->stream) return -1;
  // NULL means Allegro still has enough to play, so nothing is decoded on this call.
  void* buffer = get_audio_stream_buffer(s->stream);
  if (!buffer) return 0;
  // Stereo with 4096 frames gives 2 * 4096 * 2 = 16384 bytes.
  const long bytes = static_cast<long>(s->channels) * s->bufferSamples * 2;
  const int result = QVOggStream_decode(s, static_cast<char*>(buffer), bytes);
  free_audio_stream_buffer(s->stream);
  return result;
}

void QVOggStream_pause(QVOggStream* s, int pause) {
  if (!s || !s->stream) return;
  // Frequency 0 halts the voice without losing its place.
  voice_set_frequency(s->stream->voice, pause ? 0 : s->rate);
  s->paused = pause != 0;
}

void QVOggStream_close(QVOggStream* s) {
  if (!s) return;
  QVOggStream_stop(s);
  ov_clear(&s->vorbis);
  std::free(s);
}

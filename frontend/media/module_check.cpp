/*
 * Decides whether a buffer holds the module kind its caller expects, and walks the MOD format
 * itself. The signature is looked at first: one of another kind is refused, and none at all is
 * accepted only for a MOD. Control then passes to the checker of that kind, which either returns
 * true or leaves its reason in the caller's string. Signature detection and the MOD walk take the
 * channel count from the same helper, so they agree on what a tag means. No state is kept between
 * calls.
 */
#include "frontend/media/module_check.h"

#include <cstdint>
#include <string>

#include "frontend/media/module_bytes.h"

namespace {

// The tag follows a 20-byte title, 31 sample headers of 30 bytes, two single bytes and the
// 128-byte order table: 20 + 930 + 2 + 128 = 1080.
constexpr uint32_t MOD_TAG_AT = 20 + 31 * 30 + 1 + 1 + 128;
constexpr uint32_t MOD_ORDERS_MAX = 128;
constexpr uint32_t MOD_ROWS = 64;

// A count of 0 marks a tag that is recognised but refused.
struct QVModTag {
  const char* tag;
  uint32_t channels;
};

// The tags the library names by their full text; "FLT8" takes the
// library down (it halves its order list before it has one).
constexpr QVModTag MOD_TAGS[] = {
    {"M.K.", 4}, {"M!K!", 4}, {"M&K!", 4}, {"N.T.", 4}, {"FLT4", 4},
    {"CD81", 8}, {"OCTA", 8}, {"OKTA", 8}, {"16CN", 16}, {"32CN", 32}, {"FLT8", 0},
};

// "an IT", "an XM", "an S3M", "a MOD".
std::string withArticle(QVModuleKind kind) {
  return std::string(kind == QVModuleKind::MOD ? "a " : "an ") + QVModule_name(kind);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The channel count a MOD's tag gives as the library reads it: 0 for
// "FLT8", -1 for no tag (an old module of 15 samples and 4 channels).
int modChannels(std::string_view bytes) {
  // Without this test, substr would throw on a buffer that ends before the tag.
  if (bytes.size() < MOD_TAG_AT + 4) return -1;
  const std::string_view tag = bytes.substr(MOD_TAG_AT, 4);
  for (const QVModTag& known : MOD_TAGS) {
    if (tag == known.tag) return static_cast<int>(known.channels);
  }
  // "12CH" gives 12 channels, while "00CH" gives -1 and so counts as no tag.
  if (tag.substr(2) == "CH" && isDigit(tag[0]) && isDigit(tag[1]) && tag[0] < '4') {
    const int channels = (tag[0] - '0') * 10 + (tag[1] - '0');
    return channels >= 1 && channels <= 63 ? channels : -1;
  }
  if (tag.substr(1) == "CHN" && tag[0] >= '1' && tag[0] <= '9') return tag[0] - '0';
  if (tag.substr(0, 3) == "TDZ" && tag[3] >= '1' && tag[3] <= '9') return tag[3] - '0';
  return -1;
}

}  // namespace

const char* QVModule_name(QVModuleKind kind) {
  switch (kind) {
    case QVModuleKind::IT:
      return "IT";
    case QVModuleKind::XM:
      return "XM";
    case QVModuleKind::S3M:
      return "S3M";
    case QVModuleKind::MOD:
      return "MOD";
  }
  return "?";
}

std::optional<QVModuleKind> QVModule_signature(std::string_view bytes) {
  if (bytes.substr(0, 4) == "IMPM") return QVModuleKind::IT;
  if (bytes.substr(0, 17) == "Extended Module: ") return QVModuleKind::XM;
  // The size is tested first because substr throws when its start lies past the end.
  if (bytes.size() >= 48 && bytes.substr(44, 4) == "SCRM") return QVModuleKind::S3M;
  // A count of 0 is let through as well, so an "FLT8" file is known as a MOD and gets its own
  // refusal in the MOD check.
  if (modChannels(bytes) >= 0) return QVModuleKind::MOD;
  return std::nullopt;
}

bool QVModule_checkMod(const QVModuleBytes& b) {
  const int tagged = modChannels(b.data);
  if (tagged == 0) return QVModuleBytes_refuse(b, "is an FLT8 module, which the player cannot read");
  const uint32_t samples = tagged > 0 ? 31 : 15;
  const uint32_t channels = tagged > 0 ? static_cast<uint32_t>(tagged) : 4;
  const uint64_t orderCount = 20 + 30 * samples;
  // With a tag the patterns start at 950 + 2 + 128 + 4 = 1084, without one at 470 + 2 + 128 = 600.
  const uint64_t patternsAt = orderCount + 2 + MOD_ORDERS_MAX + (tagged > 0 ? 4 : 0);
  if (!QVModuleBytes_has(b, 0, patternsAt)) return QVModuleBytes_refuse(b, "is cut short in its header");
  const uint32_t orders = QVModuleBytes_u8(b, orderCount);
  if (orders == 0 || orders > MOD_ORDERS_MAX) return QVModuleBytes_refuse(b, "declares %u orders", orders);
  // The reader reads every pattern the whole order table names.
  uint32_t patterns = 0;
  for (uint32_t i = 0; i < MOD_ORDERS_MAX; ++i) {
    const uint32_t pattern = QVModuleBytes_u8(b, orderCount + 2 + i);
    if (pattern + 1 > patterns) patterns = pattern + 1;
  }
  // A cell takes 4 bytes, so a pattern of 4 channels takes 64 * 4 * 4 = 1024; if the highest
  // number in the table is 9, ten patterns or 10240 bytes must be there.
  uint64_t end = patternsAt + uint64_t{patterns} * MOD_ROWS * channels * 4;
  if (end > b.data.size()) return QVModuleBytes_refuse(b, "has patterns past the end of the file");
  for (uint32_t s = 0; s < samples; ++s) {
    // The samples lie one after another behind the patterns, so the end runs on from sample to
    // sample and the first one that does not fit is named.
    end += uint64_t{QVModuleBytes_be16(b, 20 + 30 * s + 22)} * 2;  // a length in 16-bit words
    if (end > b.data.size()) return QVModuleBytes_refuse(b, "sample %u runs past the end of the file", s + 1);
  }
  return true;
}

bool QVModule_check(QVModuleKind kind, std::string_view bytes, std::string* why) {
  const QVModuleBytes b{bytes, why};
  const std::optional<QVModuleKind> signature = QVModule_signature(bytes);
  if (signature && *signature != kind) {
    // The temporary strings live until the whole call has returned, so their pointers stay valid
    // while the text is built.
    return QVModuleBytes_refuse(b, "is %s module, not %s one", withArticle(*signature).c_str(),
                                withArticle(kind).c_str());
  }
  if (!signature && kind != QVModuleKind::MOD) {
    return QVModuleBytes_refuse(b, "is not %s module", withArticle(kind).c_str());
  }
  switch (kind) {
    case QVModuleKind::IT:
      return QVModule_checkIt(b);
    case QVModuleKind::XM:
      return QVModule_checkXm(b);
    case QVModuleKind::S3M:
      return QVModule_checkS3m(b);
    case QVModuleKind::MOD:
      return QVModule_checkMod(b);
  }
  return false;
}

/*
 * Reads a datafile's bytes in the order the loader would and stops at the first thing that must be
 * refused. The packfile layer comes off first, then the magic is tested, then walkFile goes
 * through the objects, and walkObject calls it again for a datafile nested in one. A single
 * QVDatafileWalk is passed through all of this, so its totals of objects and unpacked bytes cover
 * every level together. Its where is set ahead of the steps that can fail, because the failure
 * texts are worded to follow it, as in "the object count" and "is missing".
 */
#include "frontend/media/datafile_check.h"

#include <algorithm>
#include <climits>

#include "files/text.h"
#include "frontend/media/datafile_lzss.h"
#include "frontend/media/datafile_objects.h"

namespace {

constexpr uint32_t PACKED_MAGIC = QVDatafile_id("slh!");
constexpr uint32_t UNPACKED_MAGIC = QVDatafile_id("slh.");
constexpr uint32_t DATAFILE_MAGIC = QVDatafile_id("ALL.");
constexpr uint32_t OLD_DATAFILE_MAGIC = QVDatafile_id("all.");
constexpr uint32_t PROPERTY = QVDatafile_id("prop");
constexpr uint32_t NAME = QVDatafile_id("NAME");
constexpr uint32_t NESTED = QVDatafile_id("FILE");
// What the loader reads past the end, and the mark of a free slot in its
// table of loaders: an object of this type is handed to a NULL loader.
constexpr uint32_t END = 0xFFFFFFFF;
// A type and two sizes: the least an object takes.
constexpr size_t OBJECT_BYTES_MIN = 12;
// What the loader keeps for each object of a datafile, and of a property.
constexpr int64_t ENTRY_BYTES = 32;

// Spells a type as its four characters, highest byte first, without trailing spaces: 0x464F4E54
// gives FONT. One unprintable byte turns the whole into hex, so 1 gives 0x00000001 and a reason
// stays plain text.
std::string typeText(uint32_t type) {
  std::string text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>(type >> shift & 0xFF);
    if (c < ' ' || c > '~') {
      text.clear();
      QVText_appendf(&text, "0x%08X", type);
      return text;
    }
    text.push_back(c);
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// The object that holds the one being read, in each datafile up from it.
std::string objectLabel(const std::string& outer, uint32_t index) {
  // For a nested datafile, outer already ends in " > ", so the labels read as a path from the
  // outermost object inwards.
  std::string label = outer;
  QVText_appendf(&label, "object %u", index);
  return label;
}

std::string objectLabel(const std::string& outer, uint32_t index, const std::string& name, uint32_t type) {
  std::string label = objectLabel(outer, index);
  // The name is cut to 40 characters to keep the reason short.
  if (!name.empty()) QVText_appendf(&label, " (\"%.40s\", %s)", name.c_str(), typeText(type).c_str());
  if (name.empty()) QVText_appendf(&label, " (%s)", typeText(type).c_str());
  return label;
}

// Declared ahead because walkObject and walkFile call each other; the depth passed along bounds
// the recursion.
bool walkFile(QVDatafileWalk* walk, std::string_view bytes, int depth, const std::string& outer);

// One property: its type and a string of the given size.
bool readProperty(QVDatafileWalk* walk, QVDatafileReader* in, int* count, std::string* name) {
  uint32_t type = 0, size = 0;
  if (!in->u32(&type) || !in->u32(&size)) return QVDatafileWalk_fail(walk, "ends inside a property");
  // The count belongs to the object, as walkObject starts it at zero for each one.
  if (++*count > QV_DATAFILE_PROPERTIES_MAX) {
    return QVDatafileWalk_failf(walk, "has more than %d properties", QV_DATAFILE_PROPERTIES_MAX);
  }
  if (type == END) return QVDatafileWalk_fail(walk, "has a property of type -1, which ends the library's list");
  // Tested before the take below, whose result is not looked at.
  if (size > in->left()) {
    return QVDatafileWalk_failf(walk, "has a property of %u bytes with %zu left", size, in->left());
  }
  std::string_view text;
  in->take(size, &text);
  if (type == NAME) {
    // Shown in a reason: one line of plain characters.
    name->assign(text.substr(0, text.find('\0')));
    // If an object has several names, the last one read is the one shown.
    for (char& c : *name) c = c >= ' ' && c <= '~' ? c : '?';
  }
  // The extra byte is for the string's closing zero: a property of 5 bytes costs 32 + 5 + 1 = 38.
  return QVDatafileWalk_spend(walk, ENTRY_BYTES + size + 1);
}

// The object's data, unpacked when the sign of its size says it is packed.
bool readContent(QVDatafileWalk* walk, QVDatafileReader* in, std::string* unpacked, std::string_view* content) {
  // The packed size is read only to get past it; how far the packed data reaches is learned from
  // the unpacking.
  uint32_t packedSize = 0, size = 0;
  if (!in->u32(&packedSize) || !in->u32(&size)) return QVDatafileWalk_fail(walk, "ends inside its sizes");
  // The loader keeps the second size as an int.
  const int32_t declared = static_cast<int32_t>(size);
  // Not negative means stored plain, and content then points straight into the input.
  if (declared >= 0) {
    if (size > in->left()) return QVDatafileWalk_failf(walk, "declares %u bytes with %zu left", size, in->left());
    in->take(size, content);
    return true;
  }
  // The size is negated in 64 bits: 0xFFFFFC18 is -1000 as an int, so 1000 bytes are wanted.
  const uint64_t want = declared == INT32_MIN ? uint64_t{1} << 31 : static_cast<uint64_t>(-int64_t{declared});
  // The allowance is shared: what the packfile and earlier objects unpacked to is taken off before
  // this object is unpacked at all.
  if (want > QV_DATAFILE_SIZE_MAX - walk->unpacked) {
    return QVDatafileWalk_failf(walk, "unpacks to %llu bytes, past the %zu a datafile may unpack to",
                                static_cast<unsigned long long>(want), QV_DATAFILE_SIZE_MAX);
  }
  const QVLzssResult result = QVLzss_unpack(in->rest(), static_cast<size_t>(want), unpacked);
  if (result.end == QVLzssEnd::INPUT) return QVDatafileWalk_fail(walk, "has packed data that ends early");
  if (result.end == QVLzssEnd::UNSET) return QVDatafileWalk_fail(walk, "has packed data that copies unset bytes");
  // The next object starts right after the packed bytes that were used, so a wrong step here would
  // misread all that follow.
  in->skip(result.consumed);
  walk->unpacked += unpacked->size();
  *content = *unpacked;
  return true;
}

bool walkObject(QVDatafileWalk* walk, QVDatafileReader* in, int depth, uint32_t index, const std::string& outer) {
  std::string name;
  int properties = 0;
  uint32_t type = 0;
  // Neither name nor type is known yet, so a failure among the properties is reported by index
  // alone.
  walk->where = objectLabel(outer, index);
  // Properties come before the object they describe; the first type that is not a property is the
  // object's own.
  while (true) {
    if (!in->u32(&type)) return QVDatafileWalk_fail(walk, "ends before the object");
    if (type != PROPERTY) break;
    if (!readProperty(walk, in, &properties, &name)) return false;
  }
  walk->where = objectLabel(outer, index, name, type);
  if (type == END) return QVDatafileWalk_fail(walk, "has type -1, for which the library has no loader");
  // Must live until the nested walk returns, as content may point into it.
  std::string unpacked;
  std::string_view content;
  if (!readContent(walk, in, &unpacked, &content)) return false;
  if (type != NESTED) return QVDatafileObject_check(walk, type, content);
  // The outermost datafile has depth 0, so QV_DATAFILE_DEPTH_MAX levels may lie below it.
  if (depth + 1 > QV_DATAFILE_DEPTH_MAX) {
    return QVDatafileWalk_failf(walk, "nests datafiles more than %d deep", QV_DATAFILE_DEPTH_MAX);
  }
  // A nested datafile has no magic of its own: its content starts at the object count.
  return walkFile(walk, content, depth + 1, walk->where + " > ");
}

bool walkFile(QVDatafileWalk* walk, std::string_view bytes, int depth, const std::string& outer) {
  QVDatafileReader in{bytes};
  uint32_t count = 0;
  walk->where = outer + "the object count";
  if (!in.u32(&count)) return QVDatafileWalk_fail(walk, "is missing");
  // With 100 bytes left at most 8 objects can follow. Testing this first keeps an absurd count out
  // of the total and the loop.
  if (count > in.left() / OBJECT_BYTES_MIN) {
    return QVDatafileWalk_failf(walk, "of %u is more than the %zu bytes left can hold", count, in.left());
  }
  walk->objects += count;
  if (walk->objects > QV_DATAFILE_OBJECTS_MAX) {
    return QVDatafileWalk_failf(walk, "brings the objects past %u", QV_DATAFILE_OBJECTS_MAX);
  }
  // One entry more than the objects, for the one that ends the library's list: 3 objects cost 4 *
  // 32 = 128 bytes. The product is made in 64 bits.
  if (!QVDatafileWalk_spend(walk, ENTRY_BYTES * (int64_t{count} + 1))) return false;
  for (uint32_t i = 0; i < count; ++i) {
    if (!walkObject(walk, &in, depth, i, outer)) return false;
  }
  return true;
}

// The packed file's contents, unpacked whole as the library's packed reader
// does, or the file's after its magic.
bool fileContents(QVDatafileWalk* walk, std::string_view file, std::string* unpacked, std::string_view* contents) {
  QVDatafileReader in{file};
  uint32_t magic = 0;
  walk->where = "the file";
  if (!in.u32(&magic) || (magic != PACKED_MAGIC && magic != UNPACKED_MAGIC)) {
    return QVDatafileWalk_fail(walk, "does not start as an Allegro packfile (\"slh!\" or \"slh.\")");
  }
  if (magic == UNPACKED_MAGIC) {
    *contents = in.rest();
    return true;
  }
  // One byte more than allowed is asked for, which tells contents of exactly the maximum from
  // longer ones. Running out of input is no failure here, since the packed data has no stated
  // length and ends with the file.
  const QVLzssResult result = QVLzss_unpack(in.rest(), QV_DATAFILE_SIZE_MAX + 1, unpacked);
  if (result.end == QVLzssEnd::UNSET) return QVDatafileWalk_fail(walk, "has packed data that copies unset bytes");
  if (unpacked->size() > QV_DATAFILE_SIZE_MAX) {
    return QVDatafileWalk_failf(walk, "unpacks past %zu bytes", QV_DATAFILE_SIZE_MAX);
  }
  walk->unpacked = unpacked->size();
  *contents = *unpacked;
  return true;
}

}  // namespace

bool QVDatafile_check(std::string_view file, std::string* reason, QVDatafileJpegCheck decodes) {
  QVDatafileWalk walk;
  walk.reason = reason;
  walk.decodes = decodes;
  // Holds what contents points into when the file is packed, so it must outlive the walk.
  std::string unpacked;
  std::string_view contents;
  if (!fileContents(&walk, file, &unpacked, &contents)) return false;
  QVDatafileReader in{contents};
  uint32_t magic = 0;
  if (!in.u32(&magic) || magic != DATAFILE_MAGIC) {
    const bool old = magic == OLD_DATAFILE_MAGIC;
    // The place named is still "the file", as fileContents left it.
    return QVDatafileWalk_fail(&walk, old ? "is a datafile of Allegro 2, which is not read" : "holds no datafile");
  }
  return walkFile(&walk, in.rest(), 0, "");
}

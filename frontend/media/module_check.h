// Checks a tracker module's bytes before the module library reads them.
// The library's readers trust what a module declares: a sample length makes
// it allocate that much and read byte by byte to the length, whatever the
// file holds; some fields crash it (a tempo of 0, a packed stereo IT
// sample, an "FLT8" MOD) or make it write a file of its own (two notes on
// one IT channel in one row). The check walks every structure the reader
// will walk, within the bytes, so that what passes can only make the reader
// allocate about what the file holds and read inside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class QVModuleKind : uint8_t { IT, XM, S3M, MOD };

// "IT", "XM", "S3M" or "MOD".
const char* QVModule_name(QVModuleKind kind);

// The kind the bytes' signature names, when they carry one ("IMPM",
// "Extended Module: ", "SCRM" or a MOD channel tag); nothing for others,
// such as an old 15-sample MOD, which has none.
std::optional<QVModuleKind> QVModule_signature(std::string_view bytes);

// True when the bytes can be handed to the kind's quick reader. Else false
// and the reason, as a phrase that follows the file's name ("is an XM
// module, not a MOD one", "sample 3 runs past the end of the file").
bool QVModule_check(QVModuleKind kind, std::string_view bytes, std::string* why);

#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/vb/VbError.h"

// The profile functions of the original platform on CP932 ini files (see IniDocument for the file
// rules). Texts cross this interface as UTF-8.
//
// Each file is parsed once and kept, keyed by its path, size and modification time, so a file
// read a thousand times costs one parse; a write through these functions keeps what it wrote, so
// a thousand edits of one file cost one parse as well.
namespace profile {

// Buffer limits of the original functions, counted in CP932 bytes: a single value is read into
// 1024 characters, a section into 32767.
inline constexpr std::size_t MaxValueBytes = 1023;
inline constexpr std::size_t MaxSectionBytes = 32767;

// Receives the warnings of this layer (values cut at the limit, sections over it, writes that
// failed). None is installed at start: the support library routes them to the run log.
void SetWarningHandler(std::function<void(const std::string& message)> handler);

// The value of a key (one pair of surrounding quotes removed), or `def` without its trailing
// blanks when the file, the section or the key is missing or the key's line has no "="; "key="
// gives "". A value over MaxValueBytes (or the caller's smaller buffer, maxBytes) is cut to that
// length (whole characters) with a warning.
std::string GetString(const std::string& file, const std::string& section, const std::string& key,
                      const std::string& def, std::size_t maxBytes = MaxValueBytes);
// The leading decimal number of the value (sign and digits; 0 when there is none), or `def` when
// the value is missing or empty.
std::int32_t GetInt(const std::string& file, const std::string& section, const std::string& key, std::int32_t def);
// The key lines of a section (key "=" value), empty when the file or section is missing. A
// section over MaxSectionBytes is answered whole, with a warning: cutting it would lose its
// last keys when the caller writes the section back.
std::vector<std::string> GetSection(const std::string& file, const std::string& section);

// Writes keep the file's other lines byte for byte and replace the file in one step. They answer
// false, with a warning, when the file cannot be written (read-only, missing folder, no room) or
// is there but cannot be read, and write nothing when a section, key, value or line holds a line
// break.
bool WriteString(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value);
// Replaces the section's lines with these, creating the section and the file when missing.
bool WriteSection(const std::string& file, const std::string& section, const std::vector<std::string>& lines);
// A missing file, section or key is left as it is and answers true.
bool DeleteKey(const std::string& file, const std::string& section, const std::string& key);
bool DeleteSection(const std::string& file, const std::string& section);
// Why the last write of this thread that answered false failed: the file error, which names the
// file (a full disk, a failing device, no permission), as the original platform keeps its last
// error to be asked for. Unset before any write failed.
std::optional<vb::VbError> LastWriteError();

}  // namespace profile

#include "support/mTextFile.h"

#include "platform/fs/FileSystem.h"
#include "platform/text/Cp932.h"
#include "platform/text/Utf8Text.h"

namespace mTextFile {

std::string ReadUtf8(const std::string& path) { return text::DecodeUtf8File(fsys::ReadFile(path)); }

void WriteUtf8(const std::string& path, std::string_view text, bool withBom) {
    fsys::ReplaceFile(path, text::EncodeUtf8File(text, withBom));
}

std::string ReadAnsi(const std::string& path) { return text::FromCp932(fsys::ReadFile(path)); }

void WriteAnsi(const std::string& path, std::string_view text) { fsys::ReplaceFile(path, text::ToCp932(text)); }

}  // namespace mTextFile

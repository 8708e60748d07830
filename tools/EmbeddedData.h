#pragma once
#include <cstddef>
#include <span>
#include <string_view>

namespace installgen {

// One file of data/, compiled into the generator (tools/EmbedData.cmake).
struct EmbeddedFile {
    const char* path;  // relative to data/, with "/"
    const unsigned char* data;
    std::size_t size;

    std::string_view Bytes() const { return {reinterpret_cast<const char*>(data), size}; }
};

// Every embedded file, sorted by path.
std::span<const EmbeddedFile> EmbeddedFiles();

}  // namespace installgen

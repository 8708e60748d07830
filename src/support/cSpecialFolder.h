#pragma once
#include <cstdint>
#include <string>

// Paths of the shell's special folders by their CSIDL number, mapped onto this desktop's folders:
// desktop (0, 16), documents (5), application data (26), local application data (28), program
// files (38: /opt) and the user's profile (40). Other numbers have no folder here.
class cSpecialFolder {
public:
    static constexpr std::int32_t CSIDL_DESKTOP = 0;
    static constexpr std::int32_t CSIDL_PERSONAL = 5;
    static constexpr std::int32_t CSIDL_DESKTOPDIRECTORY = 16;
    static constexpr std::int32_t CSIDL_APPDATA = 26;
    static constexpr std::int32_t CSIDL_LOCAL_APPDATA = 28;
    static constexpr std::int32_t CSIDL_PROGRAM_FILES = 38;
    static constexpr std::int32_t CSIDL_PROFILE = 40;

    // The folder's path, "" when the number names no folder here.
    std::string GetSpecialFolder(std::int32_t csidl) const;
};

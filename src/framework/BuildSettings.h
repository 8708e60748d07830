#pragma once
#include <string>

// The database password of each database generation. The values are settings of the build
// (data/settings.cmake); callers ask by generation and never spell a password themselves.
namespace BuildSettings {

enum class DbGeneration {
    Vornel6,   // version 6 databases of the newer product
    Vornel7,   // version 7 databases of the newer product
    Orvane11,  // version 11 databases of the older product generation
    Orvane12,  // version 12 databases of the older product generation (same value as Vornel6)
};

std::string DatabasePassword(DbGeneration generation);

}  // namespace BuildSettings

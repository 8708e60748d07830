#pragma once
#include <string_view>

namespace jet::detail {

class Connection;

// Jet's data definition statements (CREATE TABLE/INDEX/VIEW, DROP, ALTER TABLE), carried out
// through the catalogue so that columns keep the engine's types, sizes, defaults and flags.
class JetDdl {
public:
    static bool IsDdl(std::string_view sql);
    static void Execute(Connection& conn, std::string_view sql);
};

}  // namespace jet::detail

#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/vb/Strings.h"

// Visibility tables of the property grids: for each column key one cell per property kind. A cell
// "1/0" is Valid 1 and ValidAll 0, a single number ("1", "0", "-1") stands for both.
struct GridVisibility {
    std::int32_t valid = 0;
    std::int32_t validAll = 0;

    static GridVisibility Parse(std::string_view cell) {
        const auto slash = cell.find('/');
        if (slash == std::string_view::npos) {
            const std::int32_t v = std::stoi(std::string(cell));
            return {v, v};
        }
        return {std::stoi(std::string(cell.substr(0, slash))), std::stoi(std::string(cell.substr(slash + 1)))};
    }

    // One row of a table: the cells by kind and the column keys, comma-separated, that share them.
    template <std::size_t N> struct Row {
        std::array<const char*, N> cells;
        const char* keys;
    };
    template <std::size_t N> using Table = std::map<std::string, std::array<GridVisibility, N>, std::less<>>;

    template <std::size_t N, std::size_t R> static Table<N> Build(const Row<N> (&rows)[R]) {
        Table<N> table;
        for (const Row<N>& row : rows) {
            std::array<GridVisibility, N> cells;
            for (std::size_t i = 0; i < N; ++i) cells[i] = Parse(row.cells[i]);
            for (const std::string& key : vb::Split(row.keys, ",")) table.emplace(key, cells);
        }
        return table;
    }
};

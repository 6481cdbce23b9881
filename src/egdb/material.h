// Slices of the database: the material of a position (men and kings of each
// side), its file name, the slices its moves lead to, and the build plan.
#pragma once

#include <string>
#include <vector>

#include "egdb/position.h"

namespace egdb {

// The most pieces a database may hold.
constexpr int MAX_PIECES = 8;

struct Material {
    int black_men = 0;
    int black_kings = 0;
    int white_men = 0;
    int white_kings = 0;

    int pieces() const { return black_men + black_kings + white_men + white_kings; }
    bool operator==(const Material&) const = default;
};

// One number per material, for tables: each count is 0..MAX_PIECES.
constexpr int MATERIAL_KEYS =
    (MAX_PIECES + 1) * (MAX_PIECES + 1) * (MAX_PIECES + 1) * (MAX_PIECES + 1);
int material_key(const Material& m);
Material material_of(const Position& p);

// "b21w10": Black 2 men and 1 king, White 1 man and no king.
std::string slice_name(const Material& m);
// The material of a name slice_name writes; false for any other text.
bool parse_slice_name(const std::string& name, Material& m);

// The other slices the moves of either side lead to (captures take pieces
// off, crowning turns a man into a king), each once.
std::vector<Material> needed_slices(const Material& m);

struct PlannedSlice {
    int level;  // 0: needs no slice; else one more than the highest it needs
    Material material;
    std::vector<Material> needs;
};

// Every slice of 1 to `pieces` pieces (men only where a man may stand), in
// build order: by level, then by name.
std::vector<PlannedSlice> build_plan(int pieces);

}  // namespace egdb

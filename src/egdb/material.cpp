// Slice materials, names, their dependencies and the order of building them.
#include "egdb/material.h"

#include <algorithm>
#include <array>
#include <bit>
#include <map>

namespace egdb {

// Works with positions by their piece counts: numbering them, naming them and finding which other
// counts a move can lead to. needed_slices gathers those for both sides, and build_plan turns them
// into levels, so that a slice comes after all those it needs. Names have a fixed width, which
// lets plain string order serve as the sorting order.
int material_key(const Material& m) {
    constexpr int R = MAX_PIECES + 1;
    // The counts are digits in base 9: b21w10 gives ((2 * 9 + 1) * 9 + 1) * 9 + 0 = 1548.
    return ((m.black_men * R + m.black_kings) * R + m.white_men) * R + m.white_kings;
}

Material material_of(const Position& p) {
    return {std::popcount(p.men[BLACK]), std::popcount(p.kings[BLACK]), std::popcount(p.men[WHITE]),
            std::popcount(p.kings[WHITE])};
}

std::string slice_name(const Material& m) {
    // One digit per count is enough while MAX_PIECES stays below ten.
    std::string name = "b00w00";
    name[1] = static_cast<char>('0' + m.black_men);
    name[2] = static_cast<char>('0' + m.black_kings);
    name[4] = static_cast<char>('0' + m.white_men);
    name[5] = static_cast<char>('0' + m.white_kings);
    return name;
}

bool parse_slice_name(const std::string& name, Material& m) {
    if (name.size() != 6 || name[0] != 'b' || name[3] != 'w') return false;
    int counts[4];
    const int at[4] = {1, 2, 4, 5};
    for (int k = 0; k < 4; ++k) {
        const char c = name[static_cast<size_t>(at[k])];
        if (c < '0' || c > '0' + MAX_PIECES) return false;
        counts[k] = c - '0';
    }
    Material parsed{counts[0], counts[1], counts[2], counts[3]};
    // Digits that pass one by one can still add up to too many: b44w10 has nine pieces. m is
    // written only after this check.
    if (parsed.pieces() < 1 || parsed.pieces() > MAX_PIECES) return false;
    m = parsed;
    return true;
}

namespace {

// The slices the moves of one side lead to: `own` men and kings moving,
// capturing some of the `enemy` men and kings, a man perhaps crowning.
void side_needs(int men, int kings, int enemy_men, int enemy_kings,
                std::vector<std::array<int, 4>>& out) {
    if (men + kings == 0) return;  // no piece, no move
    for (int a = 0; a <= enemy_men; ++a) {
        for (int b = 0; b <= enemy_kings; ++b) {
            // Without a capture or a crowning the material stays the same, so that case is left
            // out. One man against one man gives three results: crowned with the enemy left, and
            // enemy taken with or without crowning.
            if (a + b > 0) out.push_back({men, kings, enemy_men - a, enemy_kings - b});
            if (men > 0) out.push_back({men - 1, kings + 1, enemy_men - a, enemy_kings - b});
        }
    }
}

}  // namespace

std::vector<Material> needed_slices(const Material& m) {
    std::vector<std::array<int, 4>> black, white;
    side_needs(m.black_men, m.black_kings, m.white_men, m.white_kings, black);
    side_needs(m.white_men, m.white_kings, m.black_men, m.black_kings, white);
    std::vector<Material> out;
    auto add = [&out](const Material& n) {
        if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
    };
    // side_needs puts the mover's counts first, which is already Material's order for Black;
    // White's results must be swapped back.
    for (const auto& c : black) add({c[0], c[1], c[2], c[3]});
    for (const auto& c : white) add({c[2], c[3], c[0], c[1]});
    std::sort(out.begin(), out.end(),
              [](const Material& a, const Material& b) { return slice_name(a) < slice_name(b); });
    return out;
}

std::vector<PlannedSlice> build_plan(int pieces) {
    std::vector<PlannedSlice> plan;
    std::map<int, int> level_of;  // material_key -> level
    // Fewer pieces first, then fewer men: every slice's needs come earlier.
    for (int n = 1; n <= pieces; ++n) {
        for (int men = 0; men <= n; ++men) {
            for (int bm = 0; bm <= men; ++bm) {
                for (int bk = 0; bk <= n - men; ++bk) {
                    const Material m{bm, bk, men - bm, n - men - bk};
                    if (m.black_men > 28 || m.white_men > 28) continue;
                    PlannedSlice s{0, m, needed_slices(m)};
                    // Reads the levels of slices planned in earlier rounds; a key not yet there
                    // would silently count as level 0. A lone king needs nothing and gets 0, and a
                    // lone man needs that king's slice and gets 1.
                    for (const Material& need : s.needs)
                        s.level = std::max(s.level, level_of[material_key(need)] + 1);
                    level_of[material_key(m)] = s.level;
                    plan.push_back(s);
                }
            }
        }
    }
    // The loops' order served only to compute the levels. A slice's needs all have lower levels,
    // so slices of one level do not depend on each other.
    std::stable_sort(plan.begin(), plan.end(), [](const PlannedSlice& a, const PlannedSlice& b) {
        if (a.level != b.level) return a.level < b.level;
        return slice_name(a.material) < slice_name(b.material);
    });
    return plan;
}

}  // namespace egdb

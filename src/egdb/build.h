// Building slices by retrograde analysis, one in this process or many in
// processes of their own, each after the slices it needs.
#pragma once

#include <string>

#include "egdb/material.h"

namespace egdb {

struct BuildReport {
    bool built = false;  // false: it was complete already
    double seconds = 0;
};

// Builds the slice of m into `folder` unless a whole one is there. The
// slices it needs must be complete. False with the reason in `error`.
bool build_slice(const std::string& folder, const Material& m, BuildReport& report,
                 std::string& error);

// Builds every slice of up to `pieces` pieces, skipping complete ones and
// rebuilding damaged ones, `jobs` at once. Prints a line per slice built.
// False (after the running ones end) when one fails.
bool build_all(const std::string& folder, int pieces, int jobs, std::string& error);

// Makes the folder and its parents; false with the reason.
bool make_folder(const std::string& folder, std::string& error);

}  // namespace egdb

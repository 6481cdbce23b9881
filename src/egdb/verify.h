// Checking a built database: every position's value against the values of
// the positions its moves lead to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "egdb/material.h"

namespace egdb {

// The slices of a folder (files of slice names), in build order.
std::vector<PlannedSlice> slices_in_folder(const std::string& folder);

// Checks one slice; false with the first inconsistency (or why it could not
// be read) in `error`.
bool verify_slice(const std::string& folder, const Material& m, std::string& error);

// Checks every slice of the folder, `jobs` at once; prints a line per slice.
bool verify_all(const std::string& folder, int jobs, std::string& error);

}  // namespace egdb

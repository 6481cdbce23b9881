// Whether an output name would write over an input: the tools refuse that
// rather than replace a file they read.
#pragma once

namespace play {

// True when both names reach one file: the same device and inode, or the
// same path once links and ".." are resolved (the output may not exist yet).
bool same_file(const char* input, const char* output);

}  // namespace play

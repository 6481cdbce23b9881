// The host's file storage, as the DOS file services once gave it: reading a
// file by name or through a handle, and saving a whole file at once.
//
// Every file the game itself reads or writes (saved games, books, listings)
// goes through these operations; the backend's own files (key script,
// screenshot, printer) may use them too. They are byte-oriented and
// synchronous, so storage other than a disk (a browser's) can provide them.
// One POSIX implementation serves every backend; in the browser it works on
// the in-memory file system, which the web backend stores after a replace.
#pragma once

#include <cstdint>

namespace platform {

// A file open for reading: 1..32767; 0 never names a file.
using FileHandle = int16_t;

// Opens an existing ordinary file for reading. Returns 0 when it cannot be
// opened: missing, not readable, an empty name, or not an ordinary file (a
// FIFO, a device, a folder), which is refused at once, never waited on.
FileHandle open_file(const char* name);

// One read of up to count bytes: the bytes read, 0 at the end of the file,
// -1 when the read failed (errno then says why: a damaged disk, a file
// system gone). A count of 0 or less, or handle 0, reads nothing and gives 0.
int32_t read_part(FileHandle handle, void* destination, int32_t count);

// Closes a handle from open_file; 0 is ignored.
void close_file(FileHandle handle);

// Reads the file from its start into the block until the block is full or the
// file ends (a failed read ends it too): the bytes read, or -1 when it cannot
// be opened (as open_file), in which case the block is untouched. Bytes past
// those read are untouched.
int32_t read_file(const char* name, void* destination, int32_t max_bytes);

// True when something by that name exists and may be opened for reading,
// whatever its kind (open_file may still refuse it).
bool file_exists(const char* name);

// Makes the count bytes the whole content of the file, creating it when it
// does not exist. All or nothing: the old content stays, whole, unless every
// new byte is stored. An existing file is replaced only when it is an
// ordinary file the user may write, and keeps its permission bits; a link is
// written through to its target and stays a link. False when the file could
// not be written (the reason is not reported). The bytes are on the storage
// when it returns true. Saves to one name at the same moment, from other
// threads or processes too, each write a new file of their own and rename
// it over: the last one wins, and a reader sees one whole content at any
// moment. A save cut short (a killed process) may leave its new file,
// NAME.tavro-..., beside the target.
bool replace_file(const char* name, const void* bytes, int32_t count);

}  // namespace platform

// The game's files are read through here.
#pragma once

#include <stdio.h>
#include <sys/stat.h>

// The error of a file that is neither a regular file nor a directory (a
// pipe, a socket, a device). No system call gives it, so no other error
// reads as it.
const int FILE_ERROR_NOT_REGULAR = -1;

// Opens a regular file for reading as raw bytes. Anything else in its place
// (a pipe, a device, a socket, a directory) is refused at once, as a file
// that is not there: a read from one could wait for ever. Null when the file
// does not open; then errno tells why: EISDIR for a directory,
// FILE_ERROR_NOT_REGULAR for any other kind of file.
FILE* PlatformOpenRegularFile(const char* path);

// 0 for a regular file; otherwise the error above for a file of that kind.
int PlatformFileKindError(mode_t mode);

// Whether an open file is a regular file, by the same rule; then what it is
// (its permission bits, owner and group) goes to *info. Otherwise false, with
// errno set as above.
bool PlatformIsRegularFile(int descriptor, struct stat* info);

// The reason for a file error as a player reads it: strerror's, and "not a
// regular file" for FILE_ERROR_NOT_REGULAR.
const char* PlatformFileErrorText(int error);

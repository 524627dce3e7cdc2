// The game's files are read through here, and its folder of saved files is
// opened here for each piece of work done in it.
#pragma once

#include <stdio.h>
#include <sys/stat.h>
#include <sys/types.h>

// Errors of the game's own, which no system call gives, so no other error
// reads as one of them:
// - a file that is neither a regular file nor a directory (a pipe, a
//   socket, a device);
const int FILE_ERROR_NOT_REGULAR = -1;
// - a link to a file that the link's owner does not own;
const int FILE_ERROR_LINK_TO_OTHERS = -2;
// - a folder that more than one other user controls (see PlatformOpenFolder);
const int FILE_ERROR_SEVERAL_OWNERS = -3;
// - a folder of a user whose rights the program cannot take.
const int FILE_ERROR_OWNER_NOT_TAKEN = -4;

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

// The reason for a file error as a player reads it: strerror's, and the
// game's own words for the errors above.
const char* PlatformFileErrorText(int error);

// A folder opened for one piece of work (a load, a save, a clean-up). Every
// step of that work is taken relative to its descriptor, so that nothing
// swapped in for the folder or the way to it between two steps is reached.
//
// Root works in a folder that another user controls with that user's rights:
// where the current folder, a folder or link on the way from it, or the
// folder itself belongs to one other user, this thread takes that user's
// file-system rights (user, group and groups) until the folder is closed, so
// that the kernel refuses whatever that user could not do. Where they belong
// to more than one other user, the folder does not open
// (FILE_ERROR_SEVERAL_OWNERS). Any other user works with its own rights.
struct PlatformFolder {
    int descriptor;  // -1 while the folder is not open
    int error;       // why it did not open
    uid_t user;      // whose rights the work is done with
    // The thread's own rights, while it has taken another user's.
    bool rightsTaken;
    uid_t ownUser;
    gid_t ownGroup;
    int ownGroupCount;
    gid_t ownGroups[64];
};

// Opens the folder at path, from the current folder. False, with the reason
// in folder->error, when it does not open; the folder must be closed either
// way.
bool PlatformOpenFolder(const char* path, PlatformFolder* folder);
// Closes the folder and gives the thread its own rights back.
void PlatformCloseFolder(PlatformFolder* folder);

// Opens a regular file of the folder for reading, by the rule of
// PlatformOpenRegularFile. A link in its place is followed only to a file
// that the link's owner owns (FILE_ERROR_LINK_TO_OTHERS otherwise): whoever
// planted the link could read that file themselves.
FILE* PlatformOpenRegularFileIn(const PlatformFolder& folder, const char* name);

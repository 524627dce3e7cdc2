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
// - a folder of a user whose rights the program cannot take;
const int FILE_ERROR_OWNER_NOT_TAKEN = -4;
// - a folder that another user leads the way to but does not own.
const int FILE_ERROR_LED_BY_OTHER = -5;

// Opens a regular file for reading as raw bytes. Anything else in its place
// (a pipe, a device, a socket, a directory) is refused without being
// opened, as a file that is not there: a read from one could wait for ever,
// and opening some does things of its own. Null when the file does not open;
// then errno tells why: EISDIR for a directory, FILE_ERROR_NOT_REGULAR for
// any other kind of file.
FILE* PlatformOpenRegularFile(const char* path);

// 0 for a regular file; otherwise the error above for a file of that kind.
int PlatformFileKindError(mode_t mode);

// Whether an open file is a regular file, by the same rule; then what it is
// (its permission bits, owner and group) goes to *info. Otherwise false, with
// errno set as above.
bool PlatformIsRegularFile(int descriptor, struct stat* info);

// Opens anew, with the flags given, the file that a descriptor opened with
// O_PATH stands for: that very file, never one put in its place since it was
// looked at. Where /proc is missing, opens name from the folder with
// fallbackFlags instead, and gives it only if it is still the same file.
int PlatformReopen(int looked, int folder, const char* name, int flags, int fallbackFlags);

// The reason for a file error as a player reads it: strerror's, and the
// game's own words for the errors above.
const char* PlatformFileErrorText(int error);

// A file's access ACL, the permissions it gives beyond its permission bits,
// as the kernel keeps it; length 0 where it has none.
struct PlatformAcl {
    int length;
    char bytes[4096];
};
// False, with errno set, where it cannot be read whole.
bool PlatformReadAcl(int descriptor, PlatformAcl* acl);
// Gives the file that ACL, or none where it is empty (removing one it got
// from its folder). False, with errno set, where it cannot.
bool PlatformSetAcl(int descriptor, const PlatformAcl& acl);

// A folder opened for one piece of work (a load, a save, a clean-up). Every
// step of that work is taken relative to its descriptor, so that nothing
// swapped in for the folder or the way to it between two steps is reached.
//
// Where another user controls the folder or the way to it (owns the current
// folder, a folder or link on the way from it, or the folder itself; root
// is no other user), the work is done only as that user could do it:
// - root takes that user's file-system rights (user, group and groups) on
//   this thread until the folder is closed, so that the kernel refuses
//   whatever that user could not do (FILE_ERROR_OWNER_NOT_TAKEN where it
//   cannot, for a user the user database does not know);
// - any other user, who cannot take them, works there only where that user
//   owns the folder itself, and so could do all it does there
//   (FILE_ERROR_LED_BY_OTHER otherwise).
// Where more than one other user does, the folder does not open
// (FILE_ERROR_SEVERAL_OWNERS).
struct PlatformFolder {
    int descriptor;  // -1 while the folder is not open
    int error;       // why it did not open
    uid_t user;      // whose rights the work is done with
    char userName[64];  // while they are another user's
    // The thread's own rights, while it has taken another user's.
    bool rightsTaken;
    uid_t ownUser;
    gid_t ownGroup;
    int ownGroupCount;
    gid_t ownGroups[256];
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

#include "platform/file.h"

#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <pwd.h>
#include <stdio.h>
#include <string.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

FILE* PlatformOpenRegularFile(const char* path) {
    // Without blocking, opening a pipe that no one writes to returns at once
    // instead of waiting for a writer; once the file is known to be regular
    // the flag changes nothing.
    int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) {
        // A socket, or a device with no driver, does not open at all: what it
        // is tells more than the open's error ("No such device or address").
        int error = errno;
        struct stat info;
        int kindError = stat(path, &info) == 0 ? PlatformFileKindError(info.st_mode) : 0;
        errno = kindError != 0 ? kindError : error;
        return nullptr;
    }
    struct stat info;
    FILE* file = PlatformIsRegularFile(descriptor, &info) ? fdopen(descriptor, "rb") : nullptr;
    if (!file) {
        int error = errno;
        close(descriptor);
        errno = error;
    }
    return file;
}

int PlatformFileKindError(mode_t mode) {
    if (S_ISREG(mode)) return 0;
    return S_ISDIR(mode) ? EISDIR : FILE_ERROR_NOT_REGULAR;
}

bool PlatformIsRegularFile(int descriptor, struct stat* info) {
    if (fstat(descriptor, info) != 0) return false;
    int error = PlatformFileKindError(info->st_mode);
    if (error != 0) {
        errno = error;
        return false;
    }
    return true;
}

const char* PlatformFileErrorText(int error) {
    switch (error) {
        case FILE_ERROR_NOT_REGULAR:
            return "not a regular file";
        case FILE_ERROR_LINK_TO_OTHERS:
            return "it is a link to another user's file";
        case FILE_ERROR_SEVERAL_OWNERS:
            return "its folder or the way to it belongs to more than one other user";
        case FILE_ERROR_OWNER_NOT_TAKEN:
            return "its folder belongs to a user whose rights cannot be taken";
        default:
            return strerror(error);
    }
}

// The owners met on the way to a folder, told apart from the one who walks.
static const uid_t NO_USER = (uid_t)-1;
struct OwnersMet {
    uid_t walker;
    uid_t other;   // the first other owner met, NO_USER while none
    bool several;  // more than one other
};

static bool NoteOwner(int descriptor, OwnersMet* owners, struct stat* info) {
    if (fstat(descriptor, info) != 0) return false;
    uid_t owner = info->st_uid;
    if (owner == owners->walker || owner == owners->other) return true;
    if (owners->other == NO_USER) {
        owners->other = owner;
    } else {
        owners->several = true;
    }
    return true;
}

// As the kernel allows, before a loop of links is called one.
static const int MAX_LINKS_FOLLOWED = 40;

// Finds the folder at path from the current folder, one name at a time:
// each link on the way is opened as itself, its owner noted, and what it
// holds walked on from the folder it lies in. Notes the owners of the
// current folder, of every folder and link on the way and of the folder
// reached, whose descriptor (O_PATH, good for the *at calls) it gives; -1
// with errno set when the way ends elsewhere.
static int WalkToFolder(const char* path, OwnersMet* owners) {
    char rest[PATH_MAX];  // what is still to be walked
    if ((size_t)snprintf(rest, sizeof rest, "%s", path) >= sizeof rest) {
        errno = ENAMETOOLONG;
        return -1;
    }
    struct stat info;
    int at = open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (at < 0) return -1;
    bool walking = NoteOwner(at, owners, &info);
    int linksFollowed = 0;
    const char* next = rest;
    while (walking && *next != '\0') {
        if (*next == '/') {
            // An absolute way starts over from the root folder.
            close(at);
            at = open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
            walking = at >= 0 && NoteOwner(at, owners, &info);
            while (*next == '/') ++next;
            continue;
        }
        size_t length = strcspn(next, "/");
        char name[NAME_MAX + 1];
        if (length > NAME_MAX) {
            errno = ENAMETOOLONG;
            walking = false;
            break;
        }
        memcpy(name, next, length);
        name[length] = '\0';
        next += length;
        while (*next == '/') ++next;
        if (strcmp(name, ".") == 0) continue;

        int entry = openat(at, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
        if (entry < 0 || !NoteOwner(entry, owners, &info)) {
            if (entry >= 0) close(entry);
            walking = false;
        } else if (S_ISDIR(info.st_mode)) {
            close(at);
            at = entry;
        } else if (!S_ISLNK(info.st_mode)) {
            close(entry);
            errno = ENOTDIR;
            walking = false;
        } else if (++linksFollowed > MAX_LINKS_FOLLOWED) {
            close(entry);
            errno = ELOOP;
            walking = false;
        } else {
            // What the link holds, then what was left after it.
            char target[PATH_MAX];
            ssize_t size = readlinkat(entry, "", target, sizeof target);
            int error = errno;
            close(entry);
            char joined[PATH_MAX];
            if (size <= 0 || (size_t)size >= sizeof target) {
                errno = size == 0 ? ENOENT : size < 0 ? error : ENAMETOOLONG;
                walking = false;
            } else if ((size_t)snprintf(joined, sizeof joined, "%.*s/%s", (int)size, target,
                                        next) >= sizeof joined) {
                errno = ENAMETOOLONG;
                walking = false;
            } else {
                memcpy(rest, joined, strlen(joined) + 1);
                next = rest;
            }
        }
    }
    if (walking) return at;
    int error = errno;
    if (at >= 0) close(at);
    errno = error;
    return -1;
}

// setgroups through the system call itself: the C library's sets the groups
// of every thread of the process, and only this one's are to change.
static bool SetThreadGroups(int count, const gid_t* groups) {
    return syscall(SYS_setgroups, (size_t)count, groups) == 0;
}

static bool ThreadRightsAre(uid_t user, gid_t group) {
    // Asked for an id that is none, they only tell what they are.
    return (uid_t)setfsuid(NO_USER) == user && (gid_t)setfsgid((gid_t)-1) == group;
}

static void GiveBackOwnRights(PlatformFolder* folder) {
    if (!folder->rightsTaken) return;
    setfsuid(folder->ownUser);
    setfsgid(folder->ownGroup);
    SetThreadGroups(folder->ownGroupCount, folder->ownGroups);
    folder->rightsTaken = false;
}

// The group of a user with no entry in the user database: the kernel's
// overflow group, which no one's files are given.
static const gid_t NO_KNOWN_GROUP = 65534;

// Takes the file-system rights of the user on this thread: the user, the
// user's group and groups as the user database has them (fewer where they
// are not known, never more).
static bool TakeRightsOf(uid_t user, PlatformFolder* folder) {
    gid_t group = NO_KNOWN_GROUP;
    gid_t groups[64];
    int groupCount = 0;
    struct passwd entry;
    struct passwd* found = nullptr;
    char text[16384];
    if (getpwuid_r(user, &entry, text, sizeof text, &found) == 0 && found) {
        group = entry.pw_gid;
        groupCount = (int)(sizeof groups / sizeof groups[0]);
        if (getgrouplist(entry.pw_name, group, groups, &groupCount) < 0) {
            groups[0] = group;
            groupCount = 1;
        }
    }
    folder->ownUser = (uid_t)setfsuid(NO_USER);
    folder->ownGroup = (gid_t)setfsgid((gid_t)-1);
    folder->ownGroupCount = getgroups(sizeof folder->ownGroups / sizeof folder->ownGroups[0],
                                      folder->ownGroups);
    if (folder->ownGroupCount < 0) return false;
    folder->rightsTaken = true;
    // The groups while the thread may still set them, the user last.
    bool taken = SetThreadGroups(groupCount, groups);
    setfsgid(group);
    setfsuid(user);
    taken = taken && ThreadRightsAre(user, group);
    if (!taken) GiveBackOwnRights(folder);
    return taken;
}

bool PlatformOpenFolder(const char* path, PlatformFolder* folder) {
    folder->descriptor = -1;
    folder->error = 0;
    folder->user = geteuid();
    folder->rightsTaken = false;
    OwnersMet owners = {folder->user, NO_USER, false};
    int descriptor = WalkToFolder(path, &owners);
    if (descriptor >= 0 && (owners.walker != 0 || owners.other == NO_USER)) {
        folder->descriptor = descriptor;
        return true;
    }
    folder->error = descriptor < 0 ? errno : FILE_ERROR_SEVERAL_OWNERS;
    if (descriptor < 0 || owners.several) {
        if (descriptor >= 0) close(descriptor);
        return false;
    }
    close(descriptor);
    if (!TakeRightsOf(owners.other, folder)) {
        folder->error = FILE_ERROR_OWNER_NOT_TAKEN;
        return false;
    }
    folder->user = owners.other;
    // The way again, with that user's rights: the kernel now checks each step
    // as it would for them, and what was swapped in meanwhile shows.
    OwnersMet again = {0, NO_USER, false};
    descriptor = WalkToFolder(path, &again);
    if (descriptor < 0) {
        folder->error = errno;
        return false;
    }
    if (again.several || (again.other != NO_USER && again.other != owners.other)) {
        close(descriptor);
        folder->error = FILE_ERROR_SEVERAL_OWNERS;
        return false;
    }
    folder->descriptor = descriptor;
    return true;
}

void PlatformCloseFolder(PlatformFolder* folder) {
    if (folder->descriptor >= 0) close(folder->descriptor);
    folder->descriptor = -1;
    GiveBackOwnRights(folder);
    folder->user = geteuid();
}

// Opens what the link holds, from the folder, if it is a regular file of the
// link's owner; -1 with errno set otherwise.
static int OpenThroughLink(int folder, int link, const struct stat& linkInfo) {
    char target[PATH_MAX];
    ssize_t size = readlinkat(link, "", target, sizeof target);
    if (size <= 0 || (size_t)size >= sizeof target) {
        if (size >= 0) errno = size == 0 ? ENOENT : ENAMETOOLONG;
        return -1;
    }
    target[size] = '\0';
    int descriptor = openat(folder, target, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat info;
    if (descriptor < 0) {
        // As for a file opened by its path: a socket does not open at all.
        int error = errno;
        int kindError = fstatat(folder, target, &info, 0) == 0 ? PlatformFileKindError(info.st_mode) : 0;
        errno = kindError != 0 ? kindError : error;
        return -1;
    }
    bool regular = PlatformIsRegularFile(descriptor, &info);
    if (regular && info.st_uid != linkInfo.st_uid) {
        errno = FILE_ERROR_LINK_TO_OTHERS;
        regular = false;
    }
    if (regular) return descriptor;
    int error = errno;
    close(descriptor);
    errno = error;
    return -1;
}

FILE* PlatformOpenRegularFileIn(const PlatformFolder& folder, const char* name) {
    if (folder.descriptor < 0) {
        errno = folder.error;
        return nullptr;
    }
    // What is there, as itself: a link is not followed by this look.
    int entry = openat(folder.descriptor, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (entry < 0) return nullptr;
    struct stat info;
    int descriptor = -1;
    if (fstat(entry, &info) != 0) {
        // errno tells why
    } else if (S_ISLNK(info.st_mode)) {
        descriptor = OpenThroughLink(folder.descriptor, entry, info);
    } else if (PlatformFileKindError(info.st_mode) != 0) {
        // Never opened: a pipe would wait for a writer.
        errno = PlatformFileKindError(info.st_mode);
    } else {
        // Opened by its name again, never through a link put there meanwhile.
        descriptor = openat(folder.descriptor, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor >= 0 && !PlatformIsRegularFile(descriptor, &info)) {
            int error = errno;
            close(descriptor);
            descriptor = -1;
            errno = error;
        }
    }
    int error = errno;
    close(entry);
    FILE* file = descriptor >= 0 ? fdopen(descriptor, "rb") : nullptr;
    if (!file && descriptor >= 0) {
        error = errno;
        close(descriptor);
    }
    errno = error;
    return file;
}

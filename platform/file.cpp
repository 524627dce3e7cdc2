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
#include <sys/xattr.h>
#include <unistd.h>

// Closes a descriptor without losing the error that made it go.
static void CloseKeepingError(int descriptor) {
    int error = errno;
    close(descriptor);
    errno = error;
}

// Reads what the link (a descriptor opened with O_PATH | O_NOFOLLOW) holds;
// false, with errno set, for an empty one or one too long for the buffer.
static bool ReadLinkTarget(int link, char* target, size_t size) {
    ssize_t length = readlinkat(link, "", target, size);
    if (length <= 0 || (size_t)length >= size) {
        if (length >= 0) errno = length == 0 ? ENOENT : ENAMETOOLONG;
        return false;
    }
    target[length] = '\0';
    return true;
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

int PlatformReopen(int looked, int folder, const char* name, int flags, int fallbackFlags) {
    char path[32];
    snprintf(path, sizeof path, "/proc/self/fd/%d", looked);
    int descriptor = open(path, flags | O_CLOEXEC);
    if (descriptor >= 0 || errno != ENOENT) return descriptor;
    if (access("/proc/self/fd", F_OK) == 0) {
        errno = ENOENT;
        return -1;
    }
    descriptor = openat(folder, name, fallbackFlags | O_CLOEXEC);
    if (descriptor < 0) return -1;
    struct stat was, now;
    if (fstat(looked, &was) == 0 && fstat(descriptor, &now) == 0 && was.st_dev == now.st_dev &&
        was.st_ino == now.st_ino) {
        return descriptor;
    }
    close(descriptor);
    errno = EAGAIN;
    return -1;
}

static const uid_t NO_USER = (uid_t)-1;

// Opens for reading the file that looked (O_PATH, closed here) stands for,
// once it is seen to be a regular file, and one of the owner given where one
// is; reopened by name from the folder with fallbackFlags where /proc is
// missing.
static FILE* OpenRegularForReading(int looked, int folder, const char* name, int fallbackFlags,
                                   uid_t owner) {
    struct stat info;
    int descriptor = -1;
    if (fstat(looked, &info) == 0) {
        int kindError = PlatformFileKindError(info.st_mode);
        if (kindError != 0) {
            errno = kindError;
        } else if (owner != NO_USER && info.st_uid != owner) {
            errno = FILE_ERROR_LINK_TO_OTHERS;
        } else {
            descriptor = PlatformReopen(looked, folder, name, O_RDONLY | O_NONBLOCK, fallbackFlags);
        }
    }
    CloseKeepingError(looked);
    FILE* file = descriptor >= 0 ? fdopen(descriptor, "rb") : nullptr;
    if (!file && descriptor >= 0) CloseKeepingError(descriptor);
    return file;
}

FILE* PlatformOpenRegularFile(const char* path) {
    int looked = open(path, O_PATH | O_CLOEXEC);
    if (looked < 0) return nullptr;
    return OpenRegularForReading(looked, AT_FDCWD, path, O_RDONLY | O_NONBLOCK, NO_USER);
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
            return "another user controls its folder or the way to it, whose rights cannot be "
                   "taken";
        case FILE_ERROR_LED_BY_OTHER:
            return "another user controls the way to its folder, which is not theirs";
        default:
            return strerror(error);
    }
}

static const char* const ACCESS_ACL = "system.posix_acl_access";

bool PlatformReadAcl(int descriptor, PlatformAcl* acl) {
    ssize_t length = fgetxattr(descriptor, ACCESS_ACL, acl->bytes, sizeof acl->bytes);
    // None, or none possible on this file system.
    if (length < 0 && (errno == ENODATA || errno == ENOTSUP)) length = 0;
    acl->length = length < 0 ? 0 : (int)length;
    return length >= 0;
}

bool PlatformSetAcl(int descriptor, const PlatformAcl& acl) {
    if (acl.length > 0) {
        return fsetxattr(descriptor, ACCESS_ACL, acl.bytes, (size_t)acl.length, 0) == 0;
    }
    return fremovexattr(descriptor, ACCESS_ACL) == 0 || errno == ENODATA || errno == ENOTSUP;
}

// The owners met on the way to a folder, told apart from the one who walks
// and from root, who could do anything anyway.
struct OwnersMet {
    uid_t walker;
    uid_t other;   // the first other owner met, NO_USER while none
    bool several;  // more than one other
};

static bool NoteOwner(int descriptor, OwnersMet* owners, struct stat* info) {
    if (fstat(descriptor, info) != 0) return false;
    uid_t owner = info->st_uid;
    if (owner == owners->walker || owner == 0 || owner == owners->other) return true;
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
            char joined[PATH_MAX];
            walking = ReadLinkTarget(entry, target, sizeof target);
            CloseKeepingError(entry);
            if (walking &&
                (size_t)snprintf(joined, sizeof joined, "%s/%s", target, next) >= sizeof joined) {
                errno = ENAMETOOLONG;
                walking = false;
            } else if (walking) {
                memcpy(rest, joined, strlen(joined) + 1);
                next = rest;
            }
        }
    }
    if (walking) return at;
    if (at >= 0) CloseKeepingError(at);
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

// Takes the file-system rights of the user on this thread: the user, the
// user's group and groups as the user database has them. Where they are not
// known whole, nothing is taken: fewer groups can mean more rights, where a
// file denies one of them what it gives everyone.
static bool TakeRightsOf(uid_t user, PlatformFolder* folder) {
    struct passwd entry;
    struct passwd* found = nullptr;
    char text[16384];
    if (getpwuid_r(user, &entry, text, sizeof text, &found) != 0 || !found) return false;
    snprintf(folder->userName, sizeof folder->userName, "%s", entry.pw_name);
    gid_t group = entry.pw_gid;
    gid_t groups[sizeof folder->ownGroups / sizeof folder->ownGroups[0]];
    int groupCount = (int)(sizeof groups / sizeof groups[0]);
    if (getgrouplist(entry.pw_name, group, groups, &groupCount) < 0) return false;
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

static uid_t OwnerOf(int descriptor) {
    struct stat info;
    return fstat(descriptor, &info) == 0 ? info.st_uid : NO_USER;
}

bool PlatformOpenFolder(const char* path, PlatformFolder* folder) {
    folder->descriptor = -1;
    folder->error = 0;
    folder->user = geteuid();
    folder->rightsTaken = false;
    OwnersMet owners = {folder->user, NO_USER, false};
    int descriptor = WalkToFolder(path, &owners);
    if (descriptor < 0) {
        folder->error = errno;
        return false;
    }
    // Where the one other user owns the folder itself, that user could do all
    // that a user who is not root does there.
    if (owners.other == NO_USER ||
        (!owners.several && folder->user != 0 && OwnerOf(descriptor) == owners.other)) {
        folder->descriptor = descriptor;
        return true;
    }
    close(descriptor);
    if (owners.several || folder->user != 0) {
        folder->error = owners.several ? FILE_ERROR_SEVERAL_OWNERS : FILE_ERROR_LED_BY_OTHER;
        return false;
    }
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

FILE* PlatformOpenRegularFileIn(const PlatformFolder& folder, const char* name) {
    if (folder.descriptor < 0) {
        errno = folder.error;
        return nullptr;
    }
    // What is there, as itself: a link is not followed by this look.
    int entry = openat(folder.descriptor, name, O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (entry < 0) return nullptr;
    struct stat info;
    if (fstat(entry, &info) != 0) {
        CloseKeepingError(entry);
        return nullptr;
    }
    if (!S_ISLNK(info.st_mode)) {
        return OpenRegularForReading(entry, folder.descriptor, name,
                                     O_RDONLY | O_NONBLOCK | O_NOFOLLOW, NO_USER);
    }
    // What the link holds, read from the link looked at, then what that leads
    // to, from the folder.
    char target[PATH_MAX];
    bool read = ReadLinkTarget(entry, target, sizeof target);
    CloseKeepingError(entry);
    if (!read) return nullptr;
    int looked = openat(folder.descriptor, target, O_PATH | O_CLOEXEC);
    if (looked < 0) return nullptr;
    return OpenRegularForReading(looked, folder.descriptor, target, O_RDONLY | O_NONBLOCK,
                                 info.st_uid);
}

// A preload library that makes this machine's file systems behave as NFS, CIFS, sshfs and
// other FUSE ones do: renameat2 with any flag (RENAME_NOREPLACE, RENAME_EXCHANGE) is refused
// with EINVAL, a plain rename still works. Loaded with LD_PRELOAD into a real program.
#include <cerrno>

// Declared here rather than through <cstdio>, whose declarations carry glibc's exception
// specifiers.
extern "C" int renameat(int fromFolder, const char* from, int toFolder, const char* to);

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned int flags) {
    if (flags != 0) {
        errno = EINVAL;
        return -1;
    }
    return renameat(fromFolder, from, toFolder, to);
}

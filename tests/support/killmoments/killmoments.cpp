// Loaded into a child program (LD_PRELOAD) so that a test can kill it at
// every moment the files of one folder change: each write, sync, rename,
// removal, truncation or creation (a new name by a link too) of a file
// under $QV_KILL_DIR is counted,
// and the program kills itself right after the $QV_KILL_AT-th (0: never).
// At exit the count goes to the file $QV_KILL_REPORT, so that a first run
// tells how many moments there are. What was done at the fatal moment goes
// to standard error. With $QV_HOLD_AT the program is held instead, right
// after that moment, until the file $QV_HOLD_GO exists ("held at ..." on
// standard error tells the test that it may act). With $QV_FULL_AFTER the
// disk fills up after that many moments, as a real one does: the first
// later write to a file under $QV_KILL_DIR takes part of its bytes (the
// room that was left) and gives their count, and every write after it
// fails (ENOSPC) and is no moment.
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<long> g_count{0};
long g_killAt = -1; // -1: not read yet
long g_holdAt = 0;
long g_fullAfter = -1; // -1: the disk never fills
std::string g_dir;
std::string g_go;

void readSettings()
{
    if (g_killAt >= 0)
        return;
    const char *dir = std::getenv("QV_KILL_DIR");
    const char *at = std::getenv("QV_KILL_AT");
    const char *hold = std::getenv("QV_HOLD_AT");
    const char *go = std::getenv("QV_HOLD_GO");
    const char *full = std::getenv("QV_FULL_AFTER");
    g_fullAfter = full ? std::atol(full) : -1;
    g_dir = dir ? std::string(dir) + '/' : std::string();
    g_holdAt = hold ? std::atol(hold) : 0;
    g_go = go ? go : "";
    g_killAt = at ? std::atol(at) : 0;
}

template<typename F>
F real(const char *name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The next definition of this function, looked up once.
#define QV_REAL(type, name) static const auto name##_ = real<type>(#name)

bool inFolder(const std::string &path)
{
    readSettings();
    return !g_dir.empty() && path.compare(0, g_dir.size(), g_dir) == 0;
}

std::string absolute(int dirFd, const char *path)
{
    if (!path)
        return {};
    if (path[0] == '/')
        return path;
    char base[4096];
    if (dirFd == AT_FDCWD) {
        if (!getcwd(base, sizeof base))
            return {};
    } else {
        const std::string link = "/proc/self/fd/" + std::to_string(dirFd);
        const ssize_t n = readlink(link.c_str(), base, sizeof base - 1);
        if (n <= 0)
            return {};
        base[n] = 0;
    }
    return std::string(base) + '/' + path;
}

bool fdInFolder(int fd)
{
    struct stat st;
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    char buf[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), buf, sizeof buf - 1);
    if (n <= 0)
        return false;
    buf[n] = 0;
    return inFolder(buf);
}

void moment(const char *what, const std::string &path)
{
    const long n = ++g_count;
    if (n == g_killAt) {
        std::fprintf(stderr, "killed at %ld %s %s\n", n, what, path.c_str());
        std::fflush(stderr);
        std::raise(SIGKILL);
    }
    if (n == g_holdAt) {
        std::fprintf(stderr, "held at %ld %s %s\n", n, what, path.c_str());
        std::fflush(stderr);
        while (access(g_go.c_str(), F_OK) != 0)
            usleep(2000);
    }
}

// Whether the room left on the full disk was taken by a write already.
std::atomic<bool> g_roomTaken{false};

// Whether a write of n bytes to fd finds the disk full; when it does not,
// *allowed is how many of them it may write: all of them, or, on the first
// write after the disk filled up, half of them.
bool fullFor(int fd, size_t n, size_t *allowed)
{
    readSettings();
    *allowed = n;
    if (g_fullAfter < 0 || g_count.load() < g_fullAfter || !fdInFolder(fd))
        return false;
    if (n / 2 > 0 && !g_roomTaken.exchange(true)) {
        *allowed = n / 2;
        return false;
    }
    errno = ENOSPC;
    return true;
}

size_t totalOf(const struct iovec *v, int n)
{
    size_t total = 0;
    for (int i = 0; i < n; ++i)
        total += v[i].iov_len;
    return total;
}

// The first bytes of the buffers v, as many as allowed.
std::vector<struct iovec> cut(const struct iovec *v, int n, size_t allowed)
{
    std::vector<struct iovec> out;
    for (int i = 0; i < n && allowed > 0; ++i) {
        out.push_back(v[i]);
        out.back().iov_len = std::min(v[i].iov_len, allowed);
        allowed -= out.back().iov_len;
    }
    return out;
}

void fdMoment(const char *what, int fd, bool done)
{
    if (done && fdInFolder(fd))
        moment(what, "fd " + std::to_string(fd));
}

struct Report
{
    ~Report()
    {
        const char *file = std::getenv("QV_KILL_REPORT");
        if (!file)
            return;
        if (FILE *f = std::fopen(file, "w")) {
            std::fprintf(f, "%ld\n", g_count.load());
            std::fclose(f);
        }
    }
} g_report;

int openWith(const char *name, int dirFd, const char *path, int flags, mode_t mode)
{
    const bool creates = (flags & O_CREAT) != 0;
    const std::string abs = creates ? absolute(dirFd, path) : std::string();
    const bool counted = creates && inFolder(abs) && access(abs.c_str(), F_OK) != 0;
    int fd;
    if (dirFd == AT_FDCWD && std::strcmp(name, "open") == 0)
        fd = real<int (*)(const char *, int, ...)>("open")(path, flags, mode);
    else if (dirFd == AT_FDCWD)
        fd = real<int (*)(const char *, int, ...)>("open64")(path, flags, mode);
    else if (std::strcmp(name, "openat") == 0)
        fd = real<int (*)(int, const char *, int, ...)>("openat")(dirFd, path, flags, mode);
    else
        fd = real<int (*)(int, const char *, int, ...)>("openat64")(dirFd, path, flags, mode);
    if (counted && fd >= 0)
        moment("create", abs);
    return fd;
}

mode_t modeOf(int flags, va_list ap)
{
    return (flags & (O_CREAT | O_TMPFILE)) ? mode_t(va_arg(ap, int)) : mode_t(0);
}

} // namespace

extern "C" {

// The mode argument is there only with O_CREAT or O_TMPFILE.
#define QV_OPEN(name, ...)                                                                                             \
    {                                                                                                                  \
        va_list ap;                                                                                                    \
        va_start(ap, flags);                                                                                           \
        const mode_t mode = modeOf(flags, ap);                                                                         \
        va_end(ap);                                                                                                    \
        return openWith(#name, __VA_ARGS__, path, flags, mode);                                                        \
    }

int open(const char *path, int flags, ...) QV_OPEN(open, AT_FDCWD)
int open64(const char *path, int flags, ...) QV_OPEN(open64, AT_FDCWD)
int openat(int dirFd, const char *path, int flags, ...) QV_OPEN(openat, dirFd)
int openat64(int dirFd, const char *path, int flags, ...) QV_OPEN(openat64, dirFd)

ssize_t write(int fd, const void *buf, size_t n)
{
    QV_REAL(ssize_t (*)(int, const void *, size_t), write);
    size_t allowed = n;
    if (fullFor(fd, n, &allowed))
        return -1;
    const ssize_t r = write_(fd, buf, allowed);
    fdMoment("write", fd, r > 0);
    return r;
}

ssize_t pwrite(int fd, const void *buf, size_t n, off_t at)
{
    QV_REAL(ssize_t (*)(int, const void *, size_t, off_t), pwrite);
    size_t allowed = n;
    if (fullFor(fd, n, &allowed))
        return -1;
    const ssize_t r = pwrite_(fd, buf, allowed, at);
    fdMoment("write", fd, r > 0);
    return r;
}

ssize_t pwrite64(int fd, const void *buf, size_t n, off64_t at)
{
    QV_REAL(ssize_t (*)(int, const void *, size_t, off64_t), pwrite64);
    size_t allowed = n;
    if (fullFor(fd, n, &allowed))
        return -1;
    const ssize_t r = pwrite64_(fd, buf, allowed, at);
    fdMoment("write", fd, r > 0);
    return r;
}

ssize_t writev(int fd, const struct iovec *v, int n)
{
    QV_REAL(ssize_t (*)(int, const struct iovec *, int), writev);
    size_t allowed = 0;
    const size_t total = totalOf(v, n);
    if (fullFor(fd, total, &allowed))
        return -1;
    const std::vector<struct iovec> part = allowed < total ? cut(v, n, allowed) : std::vector<struct iovec>();
    const ssize_t r = allowed < total ? writev_(fd, part.data(), int(part.size())) : writev_(fd, v, n);
    fdMoment("write", fd, r > 0);
    return r;
}

int fsync(int fd)
{
    QV_REAL(int (*)(int), fsync);
    const int r = fsync_(fd);
    fdMoment("sync", fd, r == 0);
    return r;
}

int fdatasync(int fd)
{
    QV_REAL(int (*)(int), fdatasync);
    const int r = fdatasync_(fd);
    fdMoment("sync", fd, r == 0);
    return r;
}

int ftruncate(int fd, off_t size)
{
    QV_REAL(int (*)(int, off_t), ftruncate);
    const int r = ftruncate_(fd, size);
    fdMoment("truncate", fd, r == 0);
    return r;
}

int ftruncate64(int fd, off64_t size)
{
    QV_REAL(int (*)(int, off64_t), ftruncate64);
    const int r = ftruncate64_(fd, size);
    fdMoment("truncate", fd, r == 0);
    return r;
}

int rename(const char *from, const char *to)
{
    QV_REAL(int (*)(const char *, const char *), rename);
    const int r = rename_(from, to);
    const std::string a = absolute(AT_FDCWD, from), b = absolute(AT_FDCWD, to);
    if (r == 0 && (inFolder(a) || inFolder(b)))
        moment("rename", a + " -> " + b);
    return r;
}

int renameat(int fromDir, const char *from, int toDir, const char *to)
{
    QV_REAL(int (*)(int, const char *, int, const char *), renameat);
    const int r = renameat_(fromDir, from, toDir, to);
    const std::string a = absolute(fromDir, from), b = absolute(toDir, to);
    if (r == 0 && (inFolder(a) || inFolder(b)))
        moment("rename", a + " -> " + b);
    return r;
}

int renameat2(int fromDir, const char *from, int toDir, const char *to, unsigned int flags)
{
    QV_REAL(int (*)(int, const char *, int, const char *, unsigned int), renameat2);
    const int r = renameat2_(fromDir, from, toDir, to, flags);
    const std::string a = absolute(fromDir, from), b = absolute(toDir, to);
    if (r == 0 && (inFolder(a) || inFolder(b)))
        moment("rename", a + " -> " + b);
    return r;
}

int link(const char *from, const char *to)
{
    QV_REAL(int (*)(const char *, const char *), link);
    const int r = link_(from, to);
    const std::string b = absolute(AT_FDCWD, to);
    if (r == 0 && inFolder(b))
        moment("create", b);
    return r;
}

int linkat(int fromDir, const char *from, int toDir, const char *to, int flags)
{
    QV_REAL(int (*)(int, const char *, int, const char *, int), linkat);
    const int r = linkat_(fromDir, from, toDir, to, flags);
    const std::string b = absolute(toDir, to);
    if (r == 0 && inFolder(b))
        moment("create", b);
    return r;
}

int unlink(const char *path)
{
    QV_REAL(int (*)(const char *), unlink);
    const std::string a = absolute(AT_FDCWD, path);
    const int r = unlink_(path);
    if (r == 0 && inFolder(a))
        moment("remove", a);
    return r;
}

int unlinkat(int dirFd, const char *path, int flags)
{
    QV_REAL(int (*)(int, const char *, int), unlinkat);
    const std::string a = absolute(dirFd, path);
    const int r = unlinkat_(dirFd, path, flags);
    if (r == 0 && inFolder(a))
        moment("remove", a);
    return r;
}

} // extern "C"

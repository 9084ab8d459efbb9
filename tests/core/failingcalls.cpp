// SPDX-License-Identifier: GPL-3.0-or-later
// The definitions below replace the C library's, not its checked inline forms.
#undef _FORTIFY_SOURCE
#include "failingcalls.h"

#include <cerrno>
#include <cstdarg>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/vfs.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace vardelin::test::calls {

namespace {

// Gates all the state below: while it is false the definitions at the end forward straight to the
// C library, and nothing is counted, failed or shortened.
bool armed = false;
qint64 readBytes = 0;
// False while a planned short write is still awaited; calls made until then are forwarded without
// being listed, unless failEvery names them.
bool started = false;
Plan plan;
QStringList seen;

// RTLD_NEXT finds the definition that follows this program's in the search order. A plain lookup
// by name would find the definitions below, and they would call themselves without end.
template <typename Function> Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// Whether this call is to fail; counts it where counting has started.
bool failing(const char* name) {
    if (!armed) {
        return false;
    }
    // Tested before `started`, so that a function named here fails even while the short write is
    // still awaited. An empty name matches no function.
    if (!plan.failEvery.isEmpty() && plan.failEvery == name) {
        seen << QString::fromLatin1(name) + QStringLiteral(" (failed)");
        errno = plan.error;
        return true;
    }
    if (!started) {
        return false;
    }
    seen << QString::fromLatin1(name);
    // A call's number is the length of the list once it is added, less the entry of the short
    // write, which has no number. With a short write planned and failNumber 1, the next call makes
    // the list 2 long, 2 - 1 is 1, and it fails. The number is at least 1 here, so failNumber 0
    // fails nothing.
    if (seen.size() - (plan.shortenWriteOf >= 0 ? 1 : 0) == plan.failNumber) {
        seen.last() += QStringLiteral(" (failed)");
        errno = plan.error;
        return true;
    }
    return false;
}

} // namespace

void arm(const Plan& with) {
    plan = with;
    seen.clear();
    readBytes = 0;
    // Without a short write (-1) counting starts at once; otherwise shortens() starts it.
    started = plan.shortenWriteOf < 0;
    armed = true;
}

QStringList disarm() {
    armed = false;
    // The list and the byte count stay until the next arm(), so bytesRead() can be asked after
    // this.
    return seen;
}

qint64 bytesRead() {
    return readBytes;
}

void countRead(ssize_t n) {
    if (armed && n > 0) {
        readBytes += n;
    }
}

long fileSystem() {
    return armed ? plan.fileSystem : 0;
}

// Called by the definitions below.
bool shortens(qint64 length) {
    // Strikes once: `started` is set by the first match, and later writes of the same length go
    // through failing() as usual.
    if (armed && !started && length == plan.shortenWriteOf) {
        started = true;
        seen << QStringLiteral("pwrite (short)");
        return true;
    }
    return false;
}

} // namespace vardelin::test::calls

using vardelin::test::calls::failing;

// Two statements that end in a return, so it has to be the last thing in a function body. The C
// library's address is looked up on the first call and kept. A failing call returns -1 with the
// errno that failing() set and does not reach the C library.
#define FORWARD(name, ...)                                                                         \
    static const auto next = vardelin::test::calls::real<decltype(&::name)>(#name);                \
    return failing(#name) ? -1 : next(__VA_ARGS__)

extern "C" {

int open(const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    FORWARD(open, path, flags, mode);
}

int openat(int dir, const char* path, int flags, ...) {
    va_list rest;
    va_start(rest, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(rest, mode_t) : 0;
    va_end(rest);
    FORWARD(openat, dir, path, flags, mode);
}

int fcntl(int fd, int command, ...) {
    // Every command the writer gives takes a pointer (the lock's description).
    va_list rest;
    va_start(rest, command);
    void* argument = va_arg(rest, void*);
    va_end(rest);
    FORWARD(fcntl, fd, command, argument);
}

ssize_t pwrite(int fd, const void* bytes, size_t length, off_t at) {
    static const auto next = vardelin::test::calls::real<decltype(&::pwrite)>("pwrite");
    if (vardelin::test::calls::shortens(qint64(length))) {
        // The file really receives the first half, and the caller gets the count of it: for 101
        // bytes, 50 are asked for.
        return next(fd, bytes, length / 2, at);
    }
    return failing("pwrite") ? -1 : next(fd, bytes, length, at);
}

ssize_t pread(int fd, void* bytes, size_t length, off_t at) {
    static const auto next = vardelin::test::calls::real<decltype(&::pread)>("pread");
    if (failing("pread")) {
        return -1;
    }
    const ssize_t n = next(fd, bytes, length, at);
    // Counts what arrived, not what was asked for; an end of file (0) or an error adds nothing.
    vardelin::test::calls::countRead(n);
    return n;
}
int fstatfs(int fd, struct statfs* fs) noexcept {
    static const auto next = vardelin::test::calls::real<decltype(&::fstatfs)>("fstatfs");
    if (failing("fstatfs")) {
        return -1;
    }
    const int result = next(fd, fs);
    if (result == 0 && vardelin::test::calls::fileSystem() != 0) {
        // Only the type is replaced, and only after the real call succeeded, so that the other
        // fields stay those of the real file system.
        fs->f_type = vardelin::test::calls::fileSystem();
    }
    return result;
}
ssize_t writev(int fd, const iovec* parts, int count) {
    FORWARD(writev, fd, parts, count);
}
int ftruncate(int fd, off_t length) noexcept {
    FORWARD(ftruncate, fd, length);
}
int fallocate(int fd, int mode, off_t at, off_t length) {
    FORWARD(fallocate, fd, mode, at, length);
}
int fstat(int fd, struct stat* st) noexcept {
    FORWARD(fstat, fd, st);
}
int fstatat(int dir, const char* path, struct stat* st, int flags) noexcept {
    FORWARD(fstatat, dir, path, st, flags);
}
int futimens(int fd, const timespec times[2]) noexcept {
    FORWARD(futimens, fd, times);
}
int unlinkat(int dir, const char* path, int flags) noexcept {
    FORWARD(unlinkat, dir, path, flags);
}
int renameat(int fromDir, const char* from, int toDir, const char* to) noexcept {
    FORWARD(renameat, fromDir, from, toDir, to);
}
int fchown(int fd, uid_t owner, gid_t group) noexcept {
    FORWARD(fchown, fd, owner, group);
}
int fchmod(int fd, mode_t mode) noexcept {
    FORWARD(fchmod, fd, mode);
}
int fdatasync(int fd) {
    FORWARD(fdatasync, fd);
}
int fsync(int fd) {
    FORWARD(fsync, fd);
}
ssize_t copy_file_range(int in, off64_t* inAt, int out, off64_t* outAt, size_t length,
                        unsigned int flags) {
    FORWARD(copy_file_range, in, inAt, out, outAt, length, flags);
}
off_t lseek(int fd, off_t at, int whence) noexcept {
    FORWARD(lseek, fd, at, whence);
}
ssize_t flistxattr(int fd, char* names, size_t size) noexcept {
    FORWARD(flistxattr, fd, names, size);
}
ssize_t fgetxattr(int fd, const char* name, void* value, size_t size) noexcept {
    FORWARD(fgetxattr, fd, name, value, size);
}
int fsetxattr(int fd, const char* name, const void* value, size_t size, int flags) noexcept {
    FORWARD(fsetxattr, fd, name, value, size, flags);
}
int fremovexattr(int fd, const char* name) noexcept {
    FORWARD(fremovexattr, fd, name);
}
}

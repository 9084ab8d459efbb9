// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QStringList>

// The file calls of the test program, counted and failed on demand: the program that links this
// defines them itself, so that its own calls (and the writer's, linked in) reach them before the
// C library's.
namespace vardelin::test::calls {

struct Plan {
    // The first pwrite of this many bytes writes half of them and says so (a short write);
    // -1: none. Counting starts after it.
    qint64 shortenWriteOf = -1;
    // The call with this number (from 1) after the start fails with `error`, doing nothing.
    int failNumber = 0;
    int error = 0;
    // Every call of this function fails with `error`.
    QByteArray failEvery;
    // What fstatfs says a file system is (f_type); 0: what it is.
    long fileSystem = 0;
};

// Counts and fails from now until disarm(); returns what the calls were, in order.
void arm(const Plan& plan);
QStringList disarm();
// How many bytes pread brought while armed, the last time.
qint64 bytesRead();

} // namespace vardelin::test::calls

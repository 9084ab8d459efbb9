# SPDX-License-Identifier: GPL-3.0-or-later
"""Evicts the given files, and only them, from the page cache: their dirty pages written out
first (fdatasync), then dropped (posix_fadvise DONTNEED), so that the next read comes from the
disk while the rest of the machine keeps its cache. Usage: evict.py FILE..."""
import os
import sys

for path in sys.argv[1:]:
    fd = os.open(path, os.O_RDONLY)
    try:
        os.fdatasync(fd)
        os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
    finally:
        os.close(fd)

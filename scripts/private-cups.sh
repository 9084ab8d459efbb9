#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A CUPS server of its own in a folder: configuration, spool and socket there, and one raw queue
# "VardelinPDF" as the default printer, whose backend copies each job (Qt sends PDF) to
# <folder>/out/print.pdf. The machine's own printers and configuration are never touched.
# Usage: private-cups.sh start|stop FOLDER
set -euo pipefail
action=$1
dir=$2
# The server and its administration tool are in /usr/sbin, which a normal user's PATH lacks.
PATH=$PATH:/usr/sbin
case "$action" in
start)
  command -v cupsd >/dev/null || { echo "private-cups: cupsd is not installed" >&2; exit 1; }
  mkdir -p "$dir"/{etc/ppd,spool,tmp,cache,run,log,out,bin}
  chmod 0755 "$dir"
  chmod 0777 "$dir/out" "$dir/tmp"
  # The server's programs, plus a backend of ours that keeps the job as a file.
  cp -rs /usr/lib/cups/. "$dir/bin/"
  cat >"$dir/bin/backend/vardelin-file" <<'BACKEND'
#!/bin/sh
# CUPS backend: no arguments lists the device; else the job (file argument or standard input)
# becomes the file that the device URI names.
if [ $# -eq 0 ]; then echo 'direct vardelin-file "Unknown" "Vardelin test output"'; exit 0; fi
out=${DEVICE_URI#vardelin-file:}
if [ $# -ge 6 ]; then cat "$6" >"$out.part"; else cat >"$out.part"; fi && mv "$out.part" "$out"
BACKEND
  chmod 0755 "$dir/bin/backend/vardelin-file"
  cat >"$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel ${VARDELIN_CUPS_LOGLEVEL:-warn}
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
CONF
  cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/tmp
CacheDir $dir/cache
StateDir $dir/run
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
ServerBin $dir/bin
DataDir /usr/share/cups
CONF
  cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  pid=$!
  echo "$pid" >"$dir/cupsd.pid"
  # Until the socket is there or the server has given up; a loaded machine may take a while.
  for _ in $(seq 300); do
    [ -S "$dir/cups.sock" ] || ! kill -0 "$pid" 2>/dev/null && break
    sleep 0.1
  done
  [ -S "$dir/cups.sock" ] || { cat "$dir/log/cupsd.out" "$dir/log/error_log" 2>/dev/null >&2; exit 1; }
  lpadmin -h "$dir/cups.sock" -p VardelinPDF -E -v "vardelin-file:$dir/out/print.pdf" -m raw 2>/dev/null
  lpadmin -h "$dir/cups.sock" -d VardelinPDF
  ;;
stop)
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -f "$dir/cupsd.pid"
  fi
  ;;
*) echo "usage: private-cups.sh start|stop FOLDER" >&2; exit 2 ;;
esac

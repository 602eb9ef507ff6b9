#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 Zarneko developers
# A CUPS scheduler of a test's own, never the machine's printing service: its
# configuration, socket ($dir/cups.sock), spool and logs all live in one
# folder, and its printer model hands each job's PDF on unchanged, so a queue
# whose device is file://$dir/out/job.pdf keeps the printed pages as a file.
# Sets up the folder and runs the scheduler in the foreground (exec), so
# whoever starts this script owns the scheduler's process.
# Usage: private_cups.sh <empty folder>; then, with CUPS_SERVER=<folder>/cups.sock:
#   lpadmin -p NAME -E -v file://<folder>/out/job.pdf -P <folder>/zarneko.ppd
set -euo pipefail
dir=$(realpath "$1")
cupsd=$(PATH=/usr/sbin:/usr/local/sbin:$PATH command -v cupsd) || { echo "no CUPS scheduler installed" >&2; exit 77; }
cups_exec=/usr/lib/cups/daemon/cups-exec
[[ -x $cups_exec ]] || { echo "no CUPS scheduler installed" >&2; exit 77; }

# The filter runs as the scheduler's own user: it must reach the spool.
chmod 755 "$dir"
mkdir -p "$dir"/{conf,spool,cache,state,log,out,home,bin/filter,bin/daemon}
chmod 777 "$dir/out"
ln -sf "$cups_exec" "$dir/bin/daemon/cups-exec"
cat >"$dir/bin/filter/zarneko-pass" <<'FILTER'
#!/bin/sh
if [ -n "$6" ]; then exec cat "$6"; else exec cat; fi
FILTER
chmod 755 "$dir/bin/filter/zarneko-pass"

# A PDF printer: the filter hands the job's PDF on unchanged to the file.
cat >"$dir/zarneko.ppd" <<'PPD'
*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "ZARNEKO.PPD"
*Manufacturer: "Zarneko"
*Product: "(Zarneko test)"
*ModelName: "Zarneko test PDF"
*ShortNickName: "Zarneko test PDF"
*NickName: "Zarneko test PDF"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 zarneko-pass"
*OpenUI *PageSize/Media Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
PPD

cat >"$dir/conf/cupsd.conf" <<CONF
Listen $dir/cups.sock
LogLevel debug
WebInterface No
Browsing No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
cat >"$dir/conf/cups-files.conf" <<CONF
FileDevice Yes
ServerRoot $dir/conf
ServerBin $dir/bin
RequestRoot $dir/spool
TempDir $dir/spool
CacheDir $dir/cache
StateDir $dir/state
ErrorLog $dir/log/error_log
AccessLog $dir/log/access_log
PageLog $dir/log/page_log
CONF
exec "$cupsd" -f -c "$dir/conf/cupsd.conf" -s "$dir/conf/cups-files.conf"

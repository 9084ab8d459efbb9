#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Windows program's NOTICES.txt (the copyright and licence of every third-party part
# that Vardelin.exe contains) and SOURCE.txt (where the exact source of all of it is kept, and
# the offer to send it). Which of Qt's parts the program contains follows
# resources/windows/qt-parts.txt and the features of the static Qt it links; the parts' texts
# come from Qt's source (scripts/windows-qt-attribution.sh).
# Usage: windows-notices.py ATTRIBUTION QT_PREFIX PARTS OUTPUT VARDELIN_VERSION QT_SOURCE
#        MINGW_SOURCE GCC_SOURCE MINGW_COPYRIGHT
#   QT_SOURCE, MINGW_SOURCE, GCC_SOURCE: "name version" of Debian's source packages.
import glob
import json
import os
import re
import sys

(attribution, qt, parts_table, output, version, qt_source, mingw_source, gcc_source,
 mingw_copyright) = sys.argv[1:10]


def fail(message):
    sys.exit('windows-notices.py: ' + message)


# The features of the static Qt, as its configuration headers (qconfig.h, qtgui-config_p.h ...)
# define them (1 on, -1 off).
features = {}
for header in glob.glob(os.path.join(qt, 'include', '**', 'q*config*.h'), recursive=True):
    with open(header, encoding='utf-8') as f:
        for name, value in re.findall(r'^#define QT_FEATURE_(\w+) (-?1)$', f.read(), re.M):
            features[name] = value == '1'

decisions = {}
with open(parts_table, encoding='utf-8') as f:
    for line in f:
        words = line.split('#', 1)[0].split()
        if words:
            decisions[words[0].lower()] = words[1:]


def contained(part_id):
    words = decisions.get(part_id.lower())
    if words is None:
        fail(f'Qt\'s source has a part "{part_id}" that {parts_table} does not decide')
    if words[0] == 'out':
        return False
    if words == ['-']:
        return True
    for word in words:
        name = word.lstrip('!')
        if name not in features:
            fail(f'{parts_table} names a feature "{name}" that the Qt in {qt} does not know')
        if features[name] == word.startswith('!'):
            return False
    return True


def licence_texts(folder, part):
    names = part.get('LicenseFiles') or [part.get('LicenseFile')]
    paths = [os.path.normpath(os.path.join(folder, name)) for name in names if name]
    if not paths:
        # Without a file of its own, the texts of the licences its SPDX expression names.
        ids = re.findall(r'[A-Za-z0-9.+-]+', part.get('LicenseId', ''))
        paths = [os.path.join(attribution, 'LICENSES', i + '.txt') for i in ids
                 if i not in ('AND', 'OR', 'WITH')]
        paths = [p for p in paths if os.path.isfile(p)]
    texts = []
    for path in paths:
        if not os.path.isfile(path):
            fail(f'the licence file {path} named in {folder} is missing')
        with open(path, encoding='utf-8', errors='replace') as f:
            texts.append(f.read().strip('\n'))
    return texts


entries = []
for path in sorted(glob.glob(os.path.join(attribution, '**', 'qt_attribution.json'),
                             recursive=True)):
    with open(path, encoding='utf-8') as f:
        parts = json.load(f, strict=False)
    for part in parts if isinstance(parts, list) else [parts]:
        if contained(part['Id']):
            entries.append((part, licence_texts(os.path.dirname(path), part)))
if not entries:
    fail(f'no part of Qt\'s source in {attribution}')
qt_version = qt_source.split()[1].split(':')[-1].split('+')[0].split('-')[0]

rule = '=' * 78
notices = [
    f'Vardelin {version} für Windows: Hinweise zu enthaltenen Teilen anderer',
    '',
    'Vardelin.exe enthält, fest hineingebunden, die folgenden Teile anderer Urheber. Für',
    'jeden folgen sein Urheberrecht und seine Lizenz, wie sein Quelltext sie nennt. Wo der',
    'Quelltext aller Teile zu finden ist, steht in SOURCE.txt.',
    '(Third-party notices: the parts of others that Vardelin.exe contains, each with its',
    'copyright and licence as its source gives them; SOURCE.txt says where the source is kept.)',
    '',
    rule,
    f'Qt {qt_version}: Qt Core, Qt GUI, Qt Widgets, Qt Print Support and their Windows plugins',
    'Copyright (C) The Qt Company Ltd. and other contributors.',
    'Licence: LGPL-3.0-only OR GPL-2.0-only OR GPL-3.0-only; used here under the GNU General',
    'Public License version 3, whose text is COPYING.txt.',
    f'Source: Debian\'s source package {qt_source}.',
]
for part, texts in entries:
    notices += ['', rule, part.get('Name', part['Id']) +
                (f' {part["Version"]}' if part.get('Version') else '')]
    for key, label in (('QtUsage', 'In Qt'), ('Homepage', 'Homepage'), ('License', 'Licence'),
                       ('LicenseId', 'SPDX')):
        if part.get(key):
            notices.append(f'{label}: ' + ' '.join(str(part[key]).split()))
    copyright = part.get('Copyright')
    if isinstance(copyright, list):
        copyright = '\n'.join(copyright)
    if copyright:
        notices += ['', copyright.strip('\n')]
    for text in texts:
        notices += ['', text]
with open(mingw_copyright, encoding='utf-8') as f:
    mingw_text = f.read().strip('\n')
notices += [
    '', rule,
    'MinGW-w64 runtime: the start-up code, the C runtime\'s glue and winpthreads',
    f'Source: Debian\'s source package {mingw_source}; its copyright file follows.',
    '', mingw_text,
    '', rule,
    'GCC runtime libraries (libgcc, libstdc++)',
    'Licence: GPL-3.0-or-later WITH GCC-exception-3.1, which lets a program that the compiler',
    'built carry them under its own terms.',
    f'Source: Debian\'s source package {gcc_source}.',
]
with open(os.path.join(output, 'NOTICES.txt'), 'w', encoding='utf-8') as f:
    f.write('\n'.join(notices) + '\n')

source = f'''Vardelin {version} für Windows: der Quelltext

Vardelin ist freie Software unter der GNU General Public License, Version 3 oder
(nach Ihrer Wahl) jeder späteren Version (COPYING.txt). Vardelin.exe enthält
außerdem Qt und die übrigen in NOTICES.txt genannten Teile. Der vollständige
Quelltext, aus dem dieses Programm gebaut ist, ist:

- Vardelin {version}: der Quelltext der Version {version} unter
  https://github.com/vardelin/vardelin, mit den Skripten, die das
  Windows-Programm bauen (scripts/windows.sh, scripts/windows-qt.sh).
- Qt: Debians Quellpaket {qt_source}, wie es Debians Archiv
  aufbewahrt, von scripts/windows-qt.sh mit den dort genannten Optionen
  gebaut.
- MinGW-w64-Laufzeit: Debians Quellpaket {mingw_source}.
- GCC-Laufzeit: Debians Quellpaket {gcc_source}.

Schriftliches Angebot: Drei Jahre lang ab dem Erscheinen dieser Version senden
die Vardelin-Entwickler jedem, der darum bittet, den vollständigen Quelltext
aller oben genannten Teile für nicht mehr als die Kosten des Versands; schreiben
Sie an die Vardelin-Entwickler <vardelin@example.org>.

(The source: Vardelin {version} at https://github.com/vardelin/vardelin; Qt from
Debian's source package {qt_source}; the MinGW-w64 runtime from
{mingw_source}, the GCC runtime from {gcc_source}. For three years from
this release the Vardelin developers send the complete source of all of it to
anyone who asks, for no more than the cost of sending it: vardelin@example.org.)
'''
with open(os.path.join(output, 'SOURCE.txt'), 'w', encoding='utf-8') as f:
    f.write(source)

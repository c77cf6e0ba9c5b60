#!/usr/bin/env python3
"""Every logging category under src/ and include/ keeps its debug lines off until a rule turns them
on: its declaration names its lowest enabled level, and that level is information or above. A
category declared without one prints its debug lines by default."""
import argparse
import os
import re
import sys

DECLARATION = re.compile(r'\bQ_LOGGING_CATEGORY\s*\(([^;]*?)\)\s*$', re.M)
QUIET_LEVELS = {'QtInfoMsg', 'QtWarningMsg', 'QtCriticalMsg', 'QtFatalMsg'}
SOURCES = ('.cpp', '.h', '.hpp', '.cc')


def faults(root):
    found = []
    for top in ('src', 'include'):
        for folder, _, files in os.walk(os.path.join(root, top)):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding='utf-8', errors='replace') as f:
                    text = f.read()
                for match in DECLARATION.finditer(text):
                    arguments = [a.strip() for a in match.group(1).split(',')]
                    if len(arguments) < 3 or arguments[2] not in QUIET_LEVELS:
                        line = text.count('\n', 0, match.start()) + 1
                        found.append('%s:%d: category %s prints debug lines by default' %
                                     (os.path.relpath(path, root), line, arguments[1] if len(arguments) > 1 else '?'))
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--root', required=True)
    found = faults(parser.parse_args().root)
    for fault in found:
        print(fault)
    print('%d passed, %d failed' % (0 if found else 1, 1 if found else 0))
    return 1 if found else 0


if __name__ == '__main__':
    sys.exit(main())

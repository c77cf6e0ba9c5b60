#!/usr/bin/env python3
"""The layer check itself: it refuses an include that runs upward or sideways and accepts one that
runs downward, through each way an include is written in the tree, refuses a folder that stands
on more than one floor, and refuses program folders that reach each other round a cycle."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layers  # noqa: E402

LAYERS = """\
base:   Basis
low:    Apps/Ruridure/Device
mid:    Apps/Ruridure/Session Apps/Ruridure/Widgets
top:    Apps/Ruridure/Shell
"""


class CheckLayersTest(unittest.TestCase):
    def tree(self, files):
        root = tempfile.mkdtemp()
        self.addCleanup(lambda: __import__('shutil').rmtree(root))
        files = dict(files)
        files.setdefault('src/layers.txt', LAYERS)
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), 'w') as f:
                f.write(text)
        return root

    def faults(self, files):
        root = self.tree(files)
        return check_layers.check(root, os.path.join(root, 'src', 'layers.txt'))

    def test_downward_includes_pass_in_every_spelling(self):
        faults = self.faults({
            'include/Basis/Common/Log.h': '',
            'src/Apps/Ruridure/Device/Info.h': '#include "Basis/Common/Log.h"\n',
            'src/Apps/Ruridure/Session/Manage.h': '#include "Device/Info.h"\n#include "Info.h"\n',
            'src/Apps/Ruridure/Session/Manage.cpp': '#include "Manage.h"\n#include <QString>\n#include "moc_x.cpp"\n',
            'src/Apps/Ruridure/Shell/Main.cpp': '#include "Session/Manage.h"\n#include "../Device/Info.h"\n',
        })
        self.assertEqual(faults, [])

    def test_upward_include_is_named_with_its_file_and_line(self):
        faults = self.faults({
            'src/Apps/Ruridure/Shell/Window.h': '',
            'src/Apps/Ruridure/Device/Info.h': '\n#include "Window.h"\n',
        })
        self.assertEqual(len(faults), 1)
        self.assertTrue(faults[0].startswith('src/Apps/Ruridure/Device/Info.h:2: includes "Window.h"'), faults[0])
        self.assertIn('a layer above it', faults[0])

    def test_include_between_folders_of_one_layer_is_refused(self):
        faults = self.faults({
            'src/Apps/Ruridure/Widgets/Button.h': '',
            'src/Apps/Ruridure/Session/Manage.cpp': '#include "Widgets/Button.h"\n',
        })
        self.assertEqual(len(faults), 1)
        self.assertIn('its own layer', faults[0])

    def test_base_headers_under_include_cannot_reach_up(self):
        faults = self.faults({
            'src/Apps/Ruridure/Device/Info.h': '',
            'include/Basis/Common/Record.h': '#include "Device/Info.h"\n',
        })
        self.assertEqual(len(faults), 1)
        self.assertIn('include/Basis/Common/Record.h:1', faults[0])

    def test_a_folder_missing_from_the_list_is_a_fault(self):
        faults = self.faults({'src/Apps/Ruridure/NewThing/Part.cpp': ''})
        self.assertEqual(len(faults), 1)
        self.assertIn('not in any folder', faults[0])

    def test_a_folder_stands_on_one_floor(self):
        # Each case: the layer list, the files, and what the one fault names (None: no fault).
        cases = [
            ('files of one folder split over two layers',
             LAYERS + 'split: Apps/Ruridure/Install/Convert.h\nrest: Apps/Ruridure/Install\n', {
                 'src/Apps/Ruridure/Install/Convert.h': '',
                 'src/Apps/Ruridure/Install/Dialog.cpp': '',
             }, 'its files stand on more than one floor'),
            ('a nested folder above the folder that holds it',
             LAYERS + 'upper: Apps/Ruridure/Session/Controls\n', {
                 'src/Apps/Ruridure/Session/Manage.h': '',
                 'src/Apps/Ruridure/Session/Controls/Bar.h': '',
             }, 'stands above the folder that holds it'),
            ('a nested folder below the folder that holds it',
             'nested: Apps/Ruridure/Shell/Views\n' + LAYERS, {
                 'src/Apps/Ruridure/Shell/Window.h': '#include "Shell/Views/Table.h"\n',
                 'src/Apps/Ruridure/Shell/Views/Table.h': '',
             }, None),
            ('two folders of one layer entry including each other',
             LAYERS, {
                 'src/Apps/Ruridure/Device/Info.h': '#include "Device/Catalogue/Entry.h"\n',
                 'src/Apps/Ruridure/Device/Catalogue/Entry.h': '',
                 'src/Apps/Ruridure/Device/Catalogue/Entry.cpp': '#include "Device/Info.h"\n',
             }, 'include each other'),
        ]
        for name, layers, files, fault in cases:
            with self.subTest(name):
                faults = self.faults(dict(files, **{'src/layers.txt': layers}))
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn(fault, faults[0])

    def test_program_folders_include_each_other_in_no_cycle(self):
        # Every include below runs downward by the list; only the folders, each counted with the
        # folders nested in it, go round. Each case: the layer list, the files, and the round the one
        # fault names (None: no fault).
        cases = [
            ('a nested folder low enough for a folder that its own folder includes',
             'views: Apps/Ruridure/Shell/Views\n' + LAYERS, {
                 'src/Apps/Ruridure/Session/Manage.h': '#include "Shell/Views/Table.h"\n',
                 'src/Apps/Ruridure/Shell/Views/Table.h': '',
                 'src/Apps/Ruridure/Shell/Window.cpp': '#include "Session/Manage.h"\n',
             }, 'Session -> Shell (src/Apps/Ruridure/Session/Manage.h:1); '
                'Shell -> Session (src/Apps/Ruridure/Shell/Window.cpp:1)'),
            ('three folders round two nested ones',
             'views: Apps/Ruridure/Shell/Views\nparts: Apps/Ruridure/Session/Parts\n' + LAYERS, {
                 'src/Apps/Ruridure/Session/Parts/Part.h': '#include "Shell/Views/Table.h"\n',
                 'src/Apps/Ruridure/Shell/Views/Table.h': '',
                 'src/Apps/Ruridure/Widgets/Button.h': '#include "Session/Parts/Part.h"\n',
                 'src/Apps/Ruridure/Shell/Window.cpp': '#include "Widgets/Button.h"\n',
             }, 'Session -> Shell (src/Apps/Ruridure/Session/Parts/Part.h:1); '
                'Shell -> Widgets (src/Apps/Ruridure/Shell/Window.cpp:1); '
                'Widgets -> Session (src/Apps/Ruridure/Widgets/Button.h:1)'),
            ('the shared part in a folder of its own below both',
             'views: Apps/Ruridure/Views\n' + LAYERS, {
                 'src/Apps/Ruridure/Session/Manage.h': '#include "Views/Table.h"\n',
                 'src/Apps/Ruridure/Views/Table.h': '',
                 'src/Apps/Ruridure/Shell/Window.cpp': '#include "Session/Manage.h"\n#include "Views/Table.h"\n',
             }, None),
        ]
        for name, layers, files, fault in cases:
            with self.subTest(name):
                faults = self.faults(dict(files, **{'src/layers.txt': layers}))
                if fault is None:
                    self.assertEqual(faults, [])
                else:
                    self.assertEqual(len(faults), 1, faults)
                    self.assertIn('include each other in a cycle: ' + fault, faults[0])


if __name__ == '__main__':
    unittest.main()

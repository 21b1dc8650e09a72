#!/usr/bin/env python3
"""The include check on small trees with one planted include each: every way of writing an include
that runs up the game's layers, into a program or into a backend is reported, and the includes
the layers allow are not.

    check_includes_test.py SCRIPT   (the path of scripts/check-includes)
"""
import importlib.machinery
import importlib.util
import pathlib
import sys
import tempfile
import unittest

SCRIPT = None

# (file the include is planted in, include line, reported as (from, to) or None when allowed)
CASES = [
    ("game/board/a.cpp", '#include "game/ui/menu_widget.h"', ("game/board", "game/ui")),
    ("game/board/a.cpp", "#include <game/ui/menu_widget.h>", ("game/board", "game/ui")),
    ("game/board/a.cpp", '#include "../scene/game_scene.h"', ("game/board", "game/scene")),
    ("game/board/a.cpp", '#include "./../scene/game_scene.h"', ("game/board", "game/scene")),
    ("game/board/a.cpp", '#include "../core/qobject.h"', None),
    ("game/board/a.cpp", '#include "game_item.h"', None),
    ("game/board/a.cpp", "#include <vector>", None),
    ("game/core/a.cpp", "#include <apps/headless/runner.h>", ("game/core", "apps/headless/runner.h")),
    ("game/core/a.cpp", '#include "../../engine/render/renderer.h"',
     ("game/core", "engine/render/renderer.h")),
    ("game/core/a.cpp", "#include <GLES2/gl2.h>", ("game/core", "<GLES2/gl2.h>")),
    ("engine/core/a.cpp", '#include "engine/platform/glfw/glfw_platform.h"',
     ("engine/core", "engine/platform/glfw/glfw_platform.h")),
    ("engine/core/a.cpp", '#include "../platform/web/web_platform.h"',
     ("engine/core", "engine/platform/web/web_platform.h")),
    ("engine/core/a.cpp", "#include <GLES2/gl2.h>", ("engine/core", "<GLES2/gl2.h>")),
    ("engine/store/a.cpp", "#include <emscripten.h>", ("engine/store", "<emscripten.h>")),
    ("engine/core/a.cpp", "#include <game/core/qobject.h>", ("engine/core", "game/core/qobject.h")),
    ("engine/core/a.cpp", '#include "../store/key_value_store.h"', None),
    ("engine/render/a.cpp", "#include <GLES2/gl2.h>", None),
    ("engine/platform/glfw/a.cpp", '#include "engine/render/renderer.h"', None),
    ("engine/platform/glfw/a.cpp", '#include "../../../game/app/game_widget.h"',
     ("engine/platform", "game/app/game_widget.h")),
]

# The headers the planted includes name, so that a relative include finds its file.
HEADERS = ["game/ui/menu_widget.h", "game/scene/game_scene.h", "game/core/qobject.h",
           "game/board/game_item.h", "apps/headless/runner.h", "engine/render/renderer.h",
           "engine/platform/glfw/glfw_platform.h", "engine/platform/web/web_platform.h",
           "engine/store/key_value_store.h", "game/app/game_widget.h"]


def load_checker():
    loader = importlib.machinery.SourceFileLoader("check_includes", SCRIPT)
    module = importlib.util.module_from_spec(
        importlib.util.spec_from_loader("check_includes", loader))
    loader.exec_module(module)
    return module


class IncludeCheckTest(unittest.TestCase):
    def test_every_form_of_an_include_is_judged_by_the_file_it_names(self):
        checker = load_checker()
        for planted_in, line, expected in CASES:
            with self.subTest(file=planted_in, include=line), tempfile.TemporaryDirectory() as top:
                root = pathlib.Path(top)
                for header in HEADERS:
                    (root / header).parent.mkdir(parents=True, exist_ok=True)
                    (root / header).write_text("#pragma once\n")
                (root / planted_in).parent.mkdir(parents=True, exist_ok=True)
                (root / planted_in).write_text(line + "\n")
                rows = [(source, target) for folder in checker.check(root).values()
                        for place, source, target in folder if place.startswith(planted_in)]
                self.assertEqual(rows, [expected] if expected else [])


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()

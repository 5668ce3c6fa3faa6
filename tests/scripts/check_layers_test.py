#!/usr/bin/env python3
"""Runs scripts/check-layers on small fake trees: a clean one passes, each planted fault is found.

Usage: check_layers_test.py [path/to/check-layers]
"""

import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else
                         os.path.join(HERE, "..", "..", "scripts", "check-layers"))

# A tree that keeps every rule: engine sub-folders upwards only, a game layer on the engine and on
# another subsystem's contracts, contracts on the engine and on other contracts.
CLEAN = {
    "engine/log/log.h": "#pragma once\n#include <string>\n",
    "engine/core/x.h": '#pragma once\n#include "engine/log/log.h"\n',
    "engine/scene/a.h": '#pragma once\n#include "engine/core/x.h"\n',
    "engine/render/b.h": '#pragma once\n#include "engine/scene/a.h"\n',
    "engine/render/b.cpp": '#include "engine/render/b.h"\n#include "engine/log/log.h"\n',
    "framework/f.h": '#pragma once\n#include "engine/core/x.h"\n#include "economy/contracts/wallet.h"\n',
    "battle/y.h": '#pragma once\n#include "framework/f.h"\n',
    "battle/contracts/damage.h": '#pragma once\n#include "engine/core/x.h"\n',
    "economy/contracts/wallet.h": '#pragma once\n#include "battle/contracts/damage.h"\n',
    "services/ads_analytics/s.h": '#pragma once\n#include "battle/y.h"\n',
    "tests/engine/core/x_test.cpp": '#include "services/ads_analytics/s.h"\n',
    "data/Configs/a.json": "{}\n",
}

# (what is planted, files added or replaced, expected exit code, lines the output must hold)
CASES = [
    ("clean tree", {}, 0, ["check-layers: "]),
    ("upward include from the engine",
     {"engine/core/x.h": '#pragma once\n#include "engine/log/log.h"\n#include "battle/y.h"\n'}, 1,
     ["engine/core/x.h:3: engine may not include battle/y.h"]),
    ("lower game layer includes a higher one",
     {"framework/g.cpp": '#include "framework/f.h"\n#include "services/ads_analytics/s.h"\n'}, 1,
     ["framework/g.cpp:2: framework may not include services/ads_analytics/s.h"]),
    ("relative include that climbs a layer",
     {"framework/g.cpp": '#include "../services/ads_analytics/s.h"\n'}, 1,
     ["framework/g.cpp:1: framework may not include services/ads_analytics/s.h"]),
    ("advertising includes consent, which sits above it",
     {"services/consent_social_profile/consent/c.h": '#pragma once\n#include "services/ads_analytics/s.h"\n',
      "services/ads_analytics/ads/a.cpp": '#include "services/consent_social_profile/consent/c.h"\n'}, 1,
     ["services/ads_analytics/ads/a.cpp:1: services/ads_analytics may not include "
      "services/consent_social_profile/consent/c.h"]),
    ("a file beside the two services layers",
     {"services/loose.cpp": '#include "services/ads_analytics/s.h"\n'}, 1,
     ["services/loose.cpp: belongs to no layer"]),
    ("contracts header includes a non-contracts header",
     {"battle/contracts/damage.h": '#pragma once\n#include "battle/y.h"\n'}, 1,
     ["battle/contracts/damage.h:2: battle/contracts may not include battle/y.h"]),
    ("contracts header includes the platform",
     {"platform/p.h": "#pragma once\n",
      "economy/contracts/wallet.h": '#pragma once\n#include "platform/p.h"\n'}, 1,
     ["economy/contracts/wallet.h:2: economy/contracts may not include platform/p.h"]),
    ("engine uses a subsystem's contracts",
     {"engine/scene/a.h": '#pragma once\n#include "battle/contracts/damage.h"\n'}, 1,
     ["engine/scene/a.h:2: engine may not include battle/contracts/damage.h"]),
    ("engine sub-folder includes a higher one",
     {"engine/log/log.h": '#pragma once\n#include "engine/core/x.h"\n'}, 1,
     ["engine/log/log.h:2: engine/log may not include engine/core/x.h"]),
    ("two engine sub-folders include each other",
     {"engine/scene/a.h": '#pragma once\n#include "engine/core/x.h"\n#include "engine/render/b.h"\n'}, 1,
     ["engine/scene/a.h:3: engine/scene may not include engine/render/b.h",
      "engine sub-folders include each other round a loop: engine/render -> engine/scene -> engine/render"]),
    ("engine sub-folder missing from the order",
     {"engine/gadgets/g.h": '#pragma once\n#include "engine/core/x.h"\n'}, 1,
     ["engine/gadgets/g.h:2: engine/gadgets is not in FOLDER_ORDERS"]),
    # A game layer's sub-folders, in the order the check ships with: meta/flow (the popup chains)
    # above meta/daily_rewards (a step), and meta/flow/step_base (the step base) below both.
    ("game layer sub-folder keeps its order",
     {"meta/flow/chain.cpp": '#include "meta/daily_rewards/step.h"\n#include "meta/flow/step_base/base.h"\n',
      "meta/daily_rewards/step.h": '#pragma once\n#include "meta/flow/step_base/base.h"\n',
      "meta/flow/step_base/base.h": "#pragma once\n",
      "meta/bindings.cpp": '#include "meta/flow/chain.cpp"\n'}, 0,
     ["check-layers: "]),
    ("game layer sub-folder includes a higher one",
     {"meta/daily_rewards/step.h": '#pragma once\n#include "meta/flow/chain.h"\n',
      "meta/flow/chain.h": "#pragma once\n"}, 1,
     ["meta/daily_rewards/step.h:2: meta/daily_rewards may not include meta/flow/chain.h"]),
    ("two game layer sub-folders include each other",
     {"meta/daily_rewards/step.h": '#pragma once\n#include "meta/flow/chain.h"\n',
      "meta/flow/chain.h": '#pragma once\n#include "meta/daily_rewards/step.h"\n'}, 1,
     ["meta/daily_rewards/step.h:2: meta/daily_rewards may not include meta/flow/chain.h",
      "meta sub-folders include each other round a loop: meta/daily_rewards -> meta/flow -> meta/daily_rewards"]),
    ("game layer sub-folder includes a file straight in its layer",
     {"meta/flow/chain.h": '#pragma once\n#include "meta/bindings.h"\n',
      "meta/bindings.h": "#pragma once\n"}, 1,
     ["meta/flow/chain.h:2: meta/flow may not include meta/bindings.h"]),
    ("game layer sub-folder missing from the order",
     {"meta/gadgets/g.h": '#pragma once\n#include "meta/flow/chain.h"\n',
      "meta/flow/chain.h": "#pragma once\n"}, 1,
     ["meta/gadgets/g.h:2: meta/gadgets is not in FOLDER_ORDERS"]),
    ("listed exception inside a layer",
     {"meta/daily_rewards/step.h": '#pragma once\n#include "meta/flow/chain.h"\n',
      "meta/flow/chain.h": '#pragma once\n#include "meta/daily_rewards/step.h"\n',
      "scripts/check-layers.allow": "# the step still reads its chain\nmeta/daily_rewards/step.h:meta/flow/chain.h\n"},
     0, ["(1 listed exception(s))"]),
    ("listed exception",
     {"framework/g.cpp": '#include "services/ads_analytics/s.h"\n',
      "scripts/check-layers.allow": "# the composition root still lives here\nframework/g.cpp:services/ads_analytics/s.h\n"}, 0,
     ["(1 listed exception(s))"]),
    ("exception no longer needed",
     {"scripts/check-layers.allow": "framework/g.cpp:services/ads_analytics/s.h  # fixed since\n"}, 1,
     ["scripts/check-layers.allow:1: framework/g.cpp:services/ads_analytics/s.h is no longer needed: remove it"]),
    ("engine files have no exceptions",
     {"engine/core/x.h": '#pragma once\n#include "battle/y.h"\n',
      "scripts/check-layers.allow": "engine/core/x.h:battle/y.h\n"}, 1,
     ["scripts/check-layers.allow:1: engine files have no exceptions",
      "engine/core/x.h:2: engine may not include battle/y.h"]),
]


def run_case(name, planted, code, expected):
    with tempfile.TemporaryDirectory(prefix="check_layers_") as root:
        for path, text in {**CLEAN, **planted}.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write(text)
        done = subprocess.run([SCRIPT, root], capture_output=True, text=True)
        output = done.stdout + done.stderr
        faults = []
        if done.returncode != code:
            faults.append(f"exit code {done.returncode}, expected {code}")
        faults += [f"missing line: {line}" for line in expected if line not in output]
        if code == 0 and len(done.stdout.strip().splitlines()) != 1:
            faults.append("a clean run prints one summary line")
        if faults:
            print(f"FAIL {name}:\n  " + "\n  ".join(faults) + "\n  output:\n    " +
                  output.replace("\n", "\n    "))
            return False
        print(f"ok   {name}")
        return True


def main():
    results = [run_case(*case) for case in CASES]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())

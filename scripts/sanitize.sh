# SPDX-License-Identifier: MIT
# The run-time options of the sanitizer build (ZORVANQUIL_SANITIZE=ON), for the commands that
# run its programs outside ctest, such as the soak. They are written once, in the environment
# of the test-sanitize test preset of CMakePresets.json, which `ctest --preset test-sanitize`
# runs with; every report stops the program with a failing status, leaks are reported at exit.
# shellcheck shell=bash

ZQ_SANITIZE_BUILD=${ZQ_SANITIZE_BUILD:-$ZQ_ROOT/build-asan}

# Prints the preset's environment as NAME=value lines, ${sourceDir} filled in, and
# ZQ_ASAN_OPTIONS (options of one run) added to ASAN_OPTIONS.
zq_sanitizer_environment() {
    python3 - "$ZQ_ROOT" "${ZQ_ASAN_OPTIONS:-}" <<'PYTHON'
import json
import sys

root, extra = sys.argv[1], sys.argv[2]
with open(f"{root}/CMakePresets.json", encoding="utf-8") as presets:
    tests = json.load(presets)["testPresets"]
environment = next(p for p in tests if p["name"] == "test-sanitize")["environment"]
if extra:
    environment["ASAN_OPTIONS"] += ":" + extra
for name, value in environment.items():
    print(f"{name}={value.replace('${sourceDir}', root)}")
PYTHON
}

# Runs a command with those options.
zq_sanitized() {
    local lines
    lines=$(zq_sanitizer_environment)
    local -a settings
    mapfile -t settings <<<"$lines"
    env "${settings[@]}" "$@"
}

#!/usr/bin/env bash
# Builds an optimised tree and prints the suite's figures. Quote medians: machines are noisy.
set -euo pipefail
cd "$(dirname "$0")/.."
# The start-up figures are taken on a virtual X server, with the fonts the program asks for.
./scripts/install-deps.sh xvfb fonts-liberation2
cmake -S . -B build/bench -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/bench -j "$(nproc)" --target delivery_scenario hidlink_benchmark transfer_timing_scenario transfer_cpu_scenario startup_scenario language_lookup_scenario macro_key_scenario idle_cost_scenario popup_latency_scenario skin_scenario
build/bench/bench/delivery_scenario
build/bench/bench/hidlink_benchmark --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
build/bench/bench/transfer_timing_scenario
build/bench/bench/transfer_cpu_scenario
build/bench/bench/startup_scenario
build/bench/bench/language_lookup_scenario
build/bench/bench/macro_key_scenario
build/bench/bench/popup_latency_scenario
build/bench/bench/skin_scenario
# The window in seconds; IDLE_SECONDS=10 for a quick look.
build/bench/bench/idle_cost_scenario "${IDLE_SECONDS:-60}"

#!/bin/sh
# Peak memory over a long day of use: 100,000 clicks on the real window on Qt's
# offscreen platform (see DayOfUse.cpp), in the release build.
#   bench/dayofuse/measure.sh [CLICKS]
set -eu
cd "$(dirname "$0")/../.."
cmake --preset release >/dev/null
cmake --build --preset release --target day_of_use >/dev/null
# The offscreen platform warns on every dialog that it cannot pass on size hints.
QT_QPA_PLATFORM=offscreen QT_LOGGING_RULES="default.warning=false" \
    build/release/bench/dayofuse/day_of_use "${1:-100000}"

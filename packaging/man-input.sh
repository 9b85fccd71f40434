#!/usr/bin/env bash
# What help2man reads for the man page: the game's --version and --help, with the help's
# many-line list of flags folded into the one "Usage:" line help2man takes as the synopsis (the
# flags are all described below it anyway). The game's binary is $BILLIARDS_BINARY.
set -euo pipefail
if [ "$1" = "--version" ]; then
    exec "$BILLIARDS_BINARY" --version
fi
"$BILLIARDS_BINARY" --help | awk '
    /^usage: / { print "Usage: billiards [OPTION]..."; synopsis = 1; next }
    synopsis && /^  *\[/ { next }
    { synopsis = 0; print }'

# What a rebuild varies against the first build, for RebuildTest.sh and
# RebuildCopyTest.sh, which source it:
#   rebuild_environment WORK-DIR
# empties WORK-DIR, makes a HOME and the rebuild's locales in it, and sets
# work (its absolute path) and rebuild_umask (0022 or 0002, whichever the
# caller's is not);
#   rebuild LOG FOLDER COMMAND...
# runs COMMAND in FOLDER under that umask and HOME, another time zone, the
# Italian locale (another collation and decimal point) and a clock a year and
# a month ahead, its output into LOG;
#   same_bytes FIRST REBUILT
# fails unless the two files are the same bytes, leaving diffoscope's report
# in WORK-DIR.
# Not varied: the order in which the file system lists a folder (disorderfs
# needs FUSE), the user and group (one user here), the host and domain names.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rebuild_environment() {
    rm -rf "$1"
    mkdir -p "$1/locale" "$1/home"
    work=$(realpath "$1")
    # Generated here: LOCPATH hides the system's locales, so also the
    # C.UTF-8 that debhelper runs its tools in.
    for name in it_IT C; do
        localedef -i "$name" -f UTF-8 "$work/locale/$name.UTF-8" 2>"$work/localedef.log" ||
            fail "localedef $name: $(cat "$work/localedef.log")"
    done
    if [ "$(umask)" = 0002 ]; then rebuild_umask=0022; else rebuild_umask=0002; fi
}

rebuild() {
    log=$1 folder=$2
    shift 2
    env HOME="$work/home" TZ=XYZ-14 LC_ALL=it_IT.UTF-8 LOCPATH="$work/locale" \
        sh -c 'umask "$1" && cd "$2" && shift 2 && exec faketime -f +400d "$@"' \
        rebuild "$rebuild_umask" "$folder" "$@" >>"$log" 2>&1 || {
        status=$?
        tail -n 60 "$log" >&2
        fail "the rebuild ($*) failed with status $status; its log: $log"
    }
}

same_bytes() {
    [ -f "$2" ] || fail "the rebuild wrote no $(basename "$2"): $(ls "$(dirname "$2")")"
    cmp -s "$1" "$2" && return 0
    report=$work/diffoscope-$(basename "$1").txt
    diffoscope --text "$report" "$1" "$2" >/dev/null 2>&1 || true
    fail "the rebuilt $(basename "$1") differs from the first; diffoscope's report: $report"
}

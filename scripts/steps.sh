# The steps of scripts/test.sh and scripts/run.sh, sourced by both: each step runs with its whole
# output in a log of its own under $logs and prints one line, passed or FAILED with its time;
# a failed one shows what went wrong. `steps` counts them and `failed` names those that failed.
steps=0
failed=()

# show_failure LOG: what a failed step printed; of a long log, the tests that failed with their
# output (ctest --output-on-failure prints it under each test's line) or else its end.
show_failure() {
    if [ "$(wc -l <"$1")" -le 200 ]; then
        sed 's/^/  /' "$1"
        return
    fi
    awk '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: / { shown = $0 !~ / Passed / }
         /^ *Start +[0-9]+: / || /^[0-9]+% tests passed/ { shown = 0 }
         /^The following tests FAILED:/ { shown = 1 }
         shown { print "  " $0; found = 1 }
         END { exit !found }' "$1" ||
        { echo "  ... the last 100 lines:"; tail -n 100 "$1" | sed 's/^/  /'; }
}

# step NAME COMMAND [ARGS...]: runs one step with its output in its log, and says how it went.
step() {
    local name="$1" start=$SECONDS log
    shift
    steps=$((steps + 1))
    log="$logs/$(printf '%02d' $steps)-$(tr -cs 'a-z0-9' '-' <<<"${name,,}" | sed 's/-$//').log"
    [ ! -t 1 ] || printf '        %s ...' "$name"
    if "$@" </dev/null >"$log" 2>&1; then
        [ ! -t 1 ] || printf '\r\033[K'
        echo "passed  $name ($((SECONDS - start)) s)"
    else
        [ ! -t 1 ] || printf '\r\033[K'
        echo "FAILED  $name ($((SECONDS - start)) s); the whole output: $log"
        show_failure "$log"
        failed+=("$name")
    fi
}


#!/usr/bin/env bash
# Times a scan of a generated register to the screen in a real terminal (a tmux pane of 80 x 25)
# against `cat` showing the same number of listing lines in the same pane.
#
#   bench/terminal_scan.sh [RECORDS] [RUNS]      (defaults 100000 and 3; needs tmux)
#   TALLYBOOK=other/tallybook bench/terminal_scan.sh   times another build of the program
#
# The books are the benchmark's (tallybook_bench --write-books) beside the demo business's
# tables. Both times are taken the same way, from outside the pane: from the key that starts the
# listing (or the Enter that starts cat) until the pane shows the line that follows it (the scan's
# option prompt, or a mark echoed after cat), looking at the pane every 10 ms. The listing's lines
# for cat are those of a scan on paper of the same register, which lists the same lines.
set -euo pipefail
cd "$(dirname "$0")/.."
records=${1:-100000}
runs=${2:-3}
program=$(realpath "${TALLYBOOK:-build/tallybook}")  # the program to time
session=tallybook-terminal-scan-$$
work=$(mktemp -d "${TMPDIR:-/tmp}/tallybook-terminal-scan-XXXXXX")
trap 'tmux kill-session -t "$session" 2>/dev/null || true; rm -rf "$work"' EXIT

cp -r data/demo "$work/data"
build/tallybook_bench --write-books "$work/data" "$records" >/dev/null
rm -f "$work/data/PRINTER.TXT"

now_ms() { date +%s%3N; }
# Waits until the pane shows `text`; prints the milliseconds since `start`.
wait_for() {
    local text=$1 start=$2
    until tmux capture-pane -p -t "$session" | grep -qF -- "$text"; do
        if (( $(now_ms) - start > 120000 )); then
            echo "the pane never showed \"$text\"" >&2
            exit 1
        fi
        sleep 0.01
    done
    echo $(( $(now_ms) - start ))
}
keys() { for k in "$@"; do tmux send-keys -t "$session" "$k"; sleep 0.05; done; }

# One scan from the main menu: Transactions, drive A, Scan, record 1, no balances, all records,
# then A (screen only) or B (paper too), which starts the listing.
scan_ms() {
    local output=$1
    tmux kill-session -t "$session" 2>/dev/null || true
    tmux new-session -d -s "$session" -x 80 -y 25 "$program --data $work/data"
    # The start-up screens: a key to go on, and yes to the date.
    wait_for "press any key" "$(now_ms)" >/dev/null
    keys Space
    wait_for "Is the Date Correct" "$(now_ms)" >/dev/null
    keys Y
    wait_for "DO YOU WANT TO" "$(now_ms)" >/dev/null
    keys A A
    wait_for "C - Scan Transactions" "$(now_ms)" >/dev/null
    keys C 1 Enter N 0
    wait_for "Options: A - Show on Screen Only" "$(now_ms)" >/dev/null
    local start
    start=$(now_ms)
    tmux send-keys -t "$session" "$output"
    wait_for "A-Continue Scanning" "$start"
    # Out of the program, each key once its screen shows (a menu throws away keys typed ahead).
    keys 0
    wait_for "C - Scan Transactions" "$(now_ms)" >/dev/null
    keys 0
    wait_for "DO YOU WANT TO" "$(now_ms)" >/dev/null
    keys 0
    wait_for "Do you want to exit" "$(now_ms)" >/dev/null
    keys Y
    # The program has ended (and let go of its data folder) when its session has.
    while tmux has-session -t "$session" 2>/dev/null; do sleep 0.05; done
}

# The listing's lines, from a scan on paper (CR LF line ends made LF, the total line dropped).
scan_ms B >/dev/null
tr -d '\r' <"$work/data/PRINTER.TXT" | grep -v '^Total: ' >"$work/listing.txt"
rm -f "$work/data/PRINTER.TXT"
lines=$(wc -l <"$work/listing.txt")

cat_ms() {
    tmux kill-session -t "$session" 2>/dev/null || true
    tmux new-session -d -s "$session" -x 80 -y 25 "sh"
    sleep 0.5
    tmux send-keys -t "$session" -l "clear; cat $work/listing.txt; echo CAT''-DONE"
    sleep 0.2
    local start
    start=$(now_ms)
    tmux send-keys -t "$session" Enter
    wait_for "CAT-DONE" "$start"
}

best_scan=999999999
best_cat=999999999
for ((i = 1; i <= runs; i++)); do
    s=$(scan_ms A)
    c=$(cat_ms)
    echo "run $i: scan to screen ${s} ms, cat ${c} ms"
    ((s < best_scan)) && best_scan=$s
    ((c < best_cat)) && best_cat=$c
done
echo "$records records, $lines listing lines: best scan to screen ${best_scan} ms, best cat ${best_cat} ms"

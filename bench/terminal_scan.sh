#!/usr/bin/env bash
# Times a scan of a generated register to the screen in a real terminal (a tmux pane of 80 x 25)
# against `cat` showing the same number of listing lines in the same pane.
#
#   bench/terminal_scan.sh [RECORDS] [RUNS]      (defaults 100000 and 3; needs tmux)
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
    until tmux capture-pane -p -t "$session" | grep -qF -- "$text"; do sleep 0.01; done
    echo $(( $(now_ms) - start ))
}
keys() { for k in "$@"; do tmux send-keys -t "$session" "$k"; sleep 0.05; done; }

# One scan from the main menu: Transactions, drive A, Scan, record 1, no balances, all records,
# then A (screen only) or B (paper too), which starts the listing.
scan_ms() {
    local output=$1
    tmux kill-session -t "$session" 2>/dev/null || true
    tmux new-session -d -s "$session" -x 80 -y 25 "build/tallybook --data $work/data"
    sleep 0.5
    wait_for "DO YOU WANT TO" "$(now_ms)" >/dev/null
    keys A A C 1 Enter N 0
    sleep 0.3
    local start
    start=$(now_ms)
    tmux send-keys -t "$session" "$output"
    wait_for "A-Continue Scanning" "$start"
    keys 0 0 0 Y
    sleep 0.3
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
